import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;
let fetchMock;

beforeEach(async () => {
  vi.useFakeTimers();
  quietConsole();
  center = await freshCenter('log');
  fetchMock = vi.fn();
  vi.stubGlobal('fetch', fetchMock);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function jsonResponse(body, status = 200, statusText = 'OK') {
  return new Response(JSON.stringify(body), { status, statusText, headers: { 'Content-Type': 'application/json' } });
}

async function settle(promise) {
  await vi.runAllTimersAsync();
  return promise;
}

describe('fetchWithRetry', () => {
  it('resolves to null after three attempts at an address answering 404 with a JSON error, recording "not found"', async () => {
    const times = [];
    fetchMock.mockImplementation(async () => {
      times.push(Date.now());
      return jsonResponse({ error: 'not found' }, 404, 'Not Found');
    });
    expect(await settle(center.fetchWithRetry('/api/brain/state'))).toBeNull();
    expect(fetchMock).toHaveBeenCalledTimes(3);
    expect([times[1] - times[0], times[2] - times[1]]).toEqual([2000, 3000]);
    expect(center.getErrorLog().map((r) => [r.level, r.source, r.message, r.detail])).toEqual([
      ['warn', 'retry', 'API: /api/brain/state 第 1 次失败, 2 次剩余', 'not found'],
      ['warn', 'retry', 'API: /api/brain/state 第 2 次失败, 1 次剩余', 'not found'],
      ['error', 'safeAsync', '/api/brain/state 执行失败', 'not found'],
    ]);
  });

  it.each([
    ['a body that is not JSON', () => new Response('<html>', { status: 500, statusText: 'Internal Server Error' }), 'HTTP 500: Internal Server Error'],
    ['JSON without an error field', () => jsonResponse({ message: 'x' }, 503, 'Service Unavailable'), 'HTTP 503: Service Unavailable'],
    ['a network failure', () => Promise.reject(new TypeError('Failed to fetch')), 'Failed to fetch'],
  ])('records the status line or reason for %s', async (_, answer, detail) => {
    fetchMock.mockImplementation(answer);
    expect(await settle(center.fetchWithRetry('/api/x', { retries: 0, description: '测试' }))).toBeNull();
    expect(center.getErrorLog()).toEqual([expect.objectContaining({ message: '测试 执行失败', detail })]);
  });

  it('returns an OK answer unchanged even when its JSON carries an error field, after one request', async () => {
    const answer = jsonResponse({ error: '桌面离线模式' });
    fetchMock.mockResolvedValue(answer);
    const response = await settle(center.fetchWithRetry('/api/auth/me'));
    expect(response).toBe(answer);
    expect(await response.json()).toEqual({ error: '桌面离线模式' });
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(center.getErrorLog()).toEqual([]);
  });

  it('aborts an attempt that outlasts the time-out and retries it', async () => {
    const signals = [];
    fetchMock.mockImplementation(
      (_, init) =>
        new Promise((resolve, reject) => {
          signals.push(init.signal);
          init.signal.addEventListener('abort', () => reject(init.signal.reason));
        }),
    );
    const done = center.fetchWithRetry('/api/slow', { timeout: 500, retries: 1 });
    await vi.advanceTimersByTimeAsync(499);
    expect(signals[0].aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(signals[0].aborted).toBe(true);
    expect(await settle(done)).toBeNull();
    expect(signals).toHaveLength(2);
    expect(center.getErrorLog().at(-1).detail).toBe('请求超时 (500ms)');
  });

  it('sends the request options but not its own, and prefers the caller\'s abort signal', async () => {
    fetchMock.mockResolvedValue(jsonResponse({ ok: true }));
    const own = new AbortController();
    await settle(
      center.fetchWithRetry('/api/tts', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: '{"text":"你好"}',
        signal: own.signal,
        timeout: 3000,
        retries: 5,
        description: '语音',
      }),
    );
    const [address, init] = fetchMock.mock.calls[0];
    expect(address).toBe('/api/tts');
    expect(init).toEqual({
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: '{"text":"你好"}',
      signal: own.signal,
    });
  });

  it('clears its time-out timer once the answer arrives', async () => {
    fetchMock.mockResolvedValue(jsonResponse({}));
    await settle(center.fetchWithRetry('/api/x'));
    expect(vi.getTimerCount()).toBe(0);
  });
});
