import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

let notice;
let fetchMock;

beforeEach(async () => {
  vi.useFakeTimers();
  vi.setSystemTime(1_700_000_000_000);
  vi.resetModules();
  document.body.replaceChildren();
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
  notice = await import('../../src/main/update-notice.js');
});

afterEach(() => {
  notice.stopHotUpdate();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function versionFile(body, status = 200) {
  return () => Promise.resolve(new Response(typeof body === 'string' ? body : JSON.stringify(body), { status }));
}

describe('checkForUpdate', () => {
  it('asks for the version file with a time stamp and no caching', async () => {
    fetchMock.mockImplementation(versionFile({ version: '1.0.0' }));
    await notice.checkForUpdate();
    expect(fetchMock).toHaveBeenCalledWith('/version.json?t=1700000000000', { cache: 'no-store' });
  });

  it('announces a new version once, storing it and its build time at first sight', async () => {
    fetchMock.mockImplementation(versionFile({ version: '8.0.0', buildTime: '2025-05-06', changelog: '新增梦境回放' }));
    expect(await notice.checkForUpdate()).toEqual({
      hasUpdate: true,
      currentVersion: '0',
      newVersion: '8.0.0',
      changelog: '新增梦境回放',
    });
    expect(localStorage.getItem('veltrix_version')).toBe('8.0.0');
    expect(localStorage.getItem('veltrix_build_time')).toBe('2025-05-06');
    expect(await notice.checkForUpdate()).toEqual({ hasUpdate: false, currentVersion: '8.0.0' });
  });

  it('fills in an empty changelog and build time when the file has none', async () => {
    localStorage.setItem('veltrix_version', '7.9');
    fetchMock.mockImplementation(versionFile({ version: '8.0' }));
    expect(await notice.checkForUpdate()).toEqual({ hasUpdate: true, currentVersion: '7.9', newVersion: '8.0', changelog: '' });
    expect(localStorage.getItem('veltrix_build_time')).toBe('');
  });

  it.each([
    ['a missing file (404)', versionFile({ version: '9' }, 404)],
    ['markup instead of JSON (the start page)', versionFile('<!doctype html><html></html>')],
    ['JSON without a version', versionFile({ buildTime: 'x' })],
    ['a network failure', () => Promise.reject(new TypeError('Failed to fetch'))],
  ])('announces nothing and stores nothing for %s', async (_, answer) => {
    fetchMock.mockImplementation(answer);
    expect(await notice.checkForUpdate()).toEqual({ hasUpdate: false });
    expect(localStorage.getItem('veltrix_version')).toBeNull();
  });

  it('reports the version last seen when there is no update and one is known', async () => {
    localStorage.setItem('veltrix_version', '7.3.1');
    fetchMock.mockImplementation(versionFile('not json'));
    expect(await notice.checkForUpdate()).toEqual({ hasUpdate: false, currentVersion: '7.3.1' });
  });
});

describe('the update notice', () => {
  const toast = () => document.getElementById('update-toast');

  it('shows the version and changelog, or the click hint, with an update button', () => {
    notice.showUpdateToast({ newVersion: '8.0.0', changelog: '' });
    expect(toast().textContent).toBe('v8.0.0 可用点击立即更新更新');
    notice.showUpdateToast({ newVersion: '8.0.1', changelog: '<b>修复</b>' });
    expect(document.querySelectorAll('#update-toast')).toHaveLength(1);
    expect(toast().querySelector('b')).toBeNull();
    expect(toast().textContent).toContain('<b>修复</b>');
    const s = toast().style;
    expect([s.position, s.bottom, s.left, s.transform]).toEqual(['fixed', '80px', '50%', 'translateX(-50%)']);
  });

  it('fades after 30 seconds and is gone 300 ms later', () => {
    notice.showUpdateToast({ newVersion: '8', changelog: '' });
    vi.advanceTimersByTime(29_999);
    expect(toast().style.opacity).toBe('');
    vi.advanceTimersByTime(1);
    expect(toast().style.opacity).toBe('0');
    vi.advanceTimersByTime(300);
    expect(toast()).toBeNull();
  });

  it('applies the update on a click: waiting worker told to skip waiting, caches emptied, reload after 500 ms', async () => {
    const postMessage = vi.fn();
    Object.defineProperty(navigator, 'serviceWorker', {
      configurable: true,
      value: { getRegistration: async () => ({ waiting: { postMessage } }) },
    });
    const deleted = [];
    vi.stubGlobal('caches', { keys: async () => ['a', 'b'], delete: async (n) => deleted.push(n) });
    const reload = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ reload });

    notice.showUpdateToast({ newVersion: '8', changelog: '' });
    toast().querySelector('button').click();
    await vi.advanceTimersByTimeAsync(499);
    expect(postMessage).toHaveBeenCalledWith({ type: 'SKIP_WAITING' });
    expect(deleted).toEqual(['a', 'b']);
    expect(reload).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(reload).toHaveBeenCalledTimes(1);
    delete navigator.serviceWorker;
  });
});

describe('initHotUpdate and the version label', () => {
  it('checks at once and then every 30 minutes, announcing only news', async () => {
    fetchMock.mockImplementation(versionFile({ version: '8.0.0' }));
    notice.initHotUpdate();
    notice.initHotUpdate();
    await vi.advanceTimersByTimeAsync(0);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(document.getElementById('update-toast').textContent).toContain('v8.0.0 可用');
    document.getElementById('update-toast').remove();

    await vi.advanceTimersByTimeAsync(1_800_000);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    expect(document.getElementById('update-toast')).toBeNull();
  });

  it('publishes its operations on window when imported', () => {
    expect(Object.keys(window.__hotUpdate).sort()).toEqual(['applyUpdate', 'checkForUpdate', 'initHotUpdate', 'showUpdateToast']);
    expect(window.__hotUpdate.checkForUpdate).toBe(notice.checkForUpdate);
  });

  it.each([
    ['a JSON version file', versionFile({ version: '8.2' }), 'v8.2'],
    ['a file that is not JSON', versionFile('<html>'), '7.3'],
    ['a failed request', () => Promise.reject(new Error('x')), '7.3'],
  ])('labels the version from %s', async (_, answer, label) => {
    document.body.innerHTML = '<span id="version-number">7.3</span>';
    fetchMock.mockImplementation(answer);
    await notice.loadVersionLabel();
    expect(document.getElementById('version-number').textContent).toBe(label);
  });
});
