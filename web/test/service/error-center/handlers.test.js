// The installed handlers: one initErrorHandler for the whole file, since window
// listeners cannot be taken back; each test looks only at what it added.
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;

beforeAll(async () => {
  center = await freshCenter('log', 'network');
});

beforeEach(() => {
  vi.useFakeTimers();
  quietConsole();
  center.clearErrorLog();
  document.querySelectorAll('#error-toast-container > div, .eh-overlay').forEach((el) => el.remove());
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const toastTexts = () => [...document.querySelectorAll('#error-toast-container > div')].map((t) => t.textContent);

describe('initErrorHandler', () => {
  it('installs its style, notice stack and hidden panel once, and says so', () => {
    expect(center.initErrorHandler()).toBe(true);
    expect(console.log).toHaveBeenCalledWith('[ErrorHandler] ✅ 全局错误处理系统已启动 (v2 + 遥测)');
    const style = document.getElementById('error-handler-style');
    expect(style.textContent).toContain('@keyframes errorToastIn');
    expect(style.textContent).toContain('@keyframes degradePulse');
    expect(document.getElementById('error-toast-container')).not.toBeNull();
    expect(document.getElementById('error-panel').style.display).toBe('none');

    expect(center.initErrorHandler({ toast: false })).toBe(true);
    expect(console.log).toHaveBeenCalledTimes(1);
    expect(document.querySelectorAll('#error-handler-style, #error-panel, #error-toast-container')).toHaveLength(3);
  });
});

describe('uncaught errors', () => {
  it.each([
    ['a full error event', { message: 'x is not defined', filename: 'app.js', lineno: 3, colno: 7, error: new Error('x is not defined') }, 'x is not defined', 'app.js:3:7'],
    ['an event without place or message', {}, '未知脚本错误', '?:?:?'],
  ])('records %s with its place and shows "脚本异常" for 3 seconds', (_, init, message, detail) => {
    center.initErrorHandler();
    window.dispatchEvent(new ErrorEvent('error', init));
    expect(center.getErrorLog()).toEqual([expect.objectContaining({ level: 'error', source: 'window.onerror', message, detail })]);
    expect(toastTexts()).toEqual(['❌ 脚本异常']);
    vi.advanceTimersByTime(3300);
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    'Script error.',
    'ResizeObserver loop limit exceeded',
    'NetworkError when attempting to fetch resource.',
    'Uncaught Script error. (cross-origin)',
  ])('ignores the meaningless message "%s"', (message) => {
    window.dispatchEvent(new ErrorEvent('error', { message }));
    window.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason: new Error(message) }));
    expect(center.getErrorLog()).toEqual([]);
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    ['an Error', new TypeError('cannot read x'), 'cannot read x', true],
    ['a plain text', 'quota gone', 'quota gone', false],
    ['nothing', undefined, '未捕获的 Promise 拒绝', false],
    ['an object without message', { code: 5 }, '[object Object]', false],
  ])('records a rejection nobody handled, given %s, and shows "异步操作异常"', (_, reason, message, hasStack) => {
    window.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason }));
    const [record] = center.getErrorLog();
    expect(record).toMatchObject({ level: 'error', source: 'unhandledRejection', message });
    expect(Boolean(record.detail)).toBe(hasStack);
    expect(toastTexts()).toEqual(['❌ 异步操作异常']);
  });
});

describe('the network monitor', () => {
  it('notices going offline and back online, with events and the degrade overlay', () => {
    const seen = [];
    const listen = (type) => window.addEventListener(type, () => seen.push(type), { once: true });
    listen('brain:networkLost');
    listen('brain:networkRestored');

    window.dispatchEvent(new Event('offline'));
    expect(center.isOffline()).toBe(true);
    expect(toastTexts()).toEqual(['⚠️ 网络连接中断']);
    const overlay = document.getElementById('degrade-overlay');
    expect(overlay.textContent).toContain('网络连接异常');
    expect(overlay.textContent).toContain('部分功能可能不可用，系统正在自动尝试恢复连接。');
    vi.advanceTimersByTime(7999);
    expect(toastTexts()).toHaveLength(1);

    window.dispatchEvent(new Event('online'));
    expect(center.isOffline()).toBe(false);
    expect(toastTexts().at(-1)).toBe('ℹ️ 网络已恢复');
    expect(document.getElementById('degrade-overlay')).toBeNull();
    expect(seen).toEqual(['brain:networkLost', 'brain:networkRestored']);
  });

  it('retries from the degrade overlay and takes it away 2 seconds later', () => {
    const retried = vi.fn();
    window.addEventListener('brain:errorRetryAll', retried, { once: true });
    window.dispatchEvent(new Event('brain:networkLost'));
    document.getElementById('degrade-retry-btn').click();
    expect(retried).toHaveBeenCalledTimes(1);
    expect(toastTexts()).toContain('ℹ️ 正在重试连接...');
    vi.advanceTimersByTime(1999);
    expect(document.getElementById('degrade-overlay')).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(document.getElementById('degrade-overlay')).toBeNull();
  });
});

describe('the 3D context', () => {
  function contextEvent(type, statusMessage = '') {
    const canvas = document.createElement('canvas');
    document.body.appendChild(canvas);
    const event = Object.assign(new Event(type, { cancelable: true }), { statusMessage });
    canvas.dispatchEvent(event);
    canvas.remove();
    return event;
  }

  it('pauses with an overlay on each loss, counting up to the point of asking for a reload', () => {
    const statuses = [];
    for (let n = 1; n <= 3; n++) {
      const event = contextEvent('webglcontextlost', 'GPU reset');
      expect(event.defaultPrevented).toBe(true);
      const status = document.getElementById('webgl-restore-status');
      statuses.push([status.textContent, status.style.color]);
    }
    const probe = Object.assign(document.createElement('i').style, { color: '#e74c3c' }).color;
    expect(statuses).toEqual([
      ['尝试恢复中 (1/3)...', ''],
      ['尝试恢复中 (2/3)...', ''],
      ['多次恢复失败，请手动刷新。', probe],
    ]);
    expect(center.getErrorLog().map((r) => [r.level, r.source, r.message, r.detail])).toEqual([
      ['warn', 'webgl', 'WebGL 上下文丢失 (#1)', 'GPU reset'],
      ['warn', 'webgl', 'WebGL 上下文丢失 (#2)', 'GPU reset'],
      ['warn', 'webgl', 'WebGL 上下文丢失 (#3)', 'GPU reset'],
    ]);
    const overlay = document.getElementById('webgl-lost-overlay');
    expect(document.querySelectorAll('#webgl-lost-overlay')).toHaveLength(1);
    expect(overlay.textContent).toContain('3D 渲染已暂停');
    expect(overlay.textContent).toContain('GPU 资源暂时不可用（可能因显卡驱动重置、系统休眠或资源耗尽）。');
    expect(document.getElementById('webgl-reload-btn').textContent).toBe('刷新页面');
    expect(toastTexts()).toContain('⚠️ 3D 渲染引擎暂时不可用，正在恢复...');

    // From the third loss on, a failed creation also says the browser cannot do it.
    contextEvent('webglcontextcreationerror', 'no adapter');
    expect(center.getErrorLog().at(-1)).toMatchObject({ level: 'error', message: 'WebGL 上下文创建失败' });
    expect(toastTexts()).toContain('❌ WebGL 不可用，请尝试更换浏览器');
  });

  it('takes the overlay away when the context comes back', () => {
    const restored = vi.fn();
    window.addEventListener('brain:webglRestored', restored, { once: true });
    contextEvent('webglcontextlost');
    contextEvent('webglcontextrestored');
    expect(document.getElementById('webgl-lost-overlay')).toBeNull();
    expect(center.getErrorLog().at(-1)).toMatchObject({ level: 'info', source: 'webgl', message: 'WebGL 上下文已恢复' });
    expect(toastTexts()).toContain('ℹ️ 3D 渲染已恢复');
    expect(restored).toHaveBeenCalledTimes(1);
  });
});
