import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createLazyQueue } from '../../src/main/lazy-queue.js';
import { requestIdle } from '../../src/main/idle.js';

// Idle periods under the test's control: run() fires the next requested callback.
function manualIdle() {
  const requests = [];
  return {
    requestIdle: (cb, options) => requests.push({ cb, options }),
    requests,
    run() {
      const r = requests.shift();
      r.cb({ didTimeout: false, timeRemaining: () => 0 });
    },
  };
}

let log;
let warn;
beforeEach(() => {
  log = vi.spyOn(console, 'log').mockImplementation(() => {});
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('lazy-start queue', () => {
  it('starts four entries per idle period, in order, every period asked with a 2000 ms time-out', async () => {
    const idle = manualIdle();
    const q = createLazyQueue({ requestIdle: idle.requestIdle, clock: () => 0 });
    const started = [];
    for (let i = 1; i <= 10; i++) q.add(`f${i}`, () => started.push(i));
    const done = q.drain();
    expect(idle.requests[0].options).toEqual({ timeout: 2000 });
    idle.run();
    expect(started).toEqual([1, 2, 3, 4]);
    // Later periods have the time-out too, so a page that is never idle still starts them.
    expect(idle.requests[0].options).toEqual({ timeout: 2000 });
    idle.run();
    expect(started).toEqual([1, 2, 3, 4, 5, 6, 7, 8]);
    idle.run();
    expect(started).toHaveLength(10);
    expect(idle.requests).toHaveLength(0);
    await expect(done).resolves.toEqual({ count: 10, ms: 0 });
  });

  it('an entry that throws is warned about once with its name and reported; later entries still start', () => {
    const idle = manualIdle();
    const onError = vi.fn();
    const q = createLazyQueue({ requestIdle: idle.requestIdle, onError });
    const after = vi.fn();
    q.add('坏模块', () => {
      throw new Error('init failed');
    });
    q.add('好模块', after);
    q.drain();
    idle.run();
    expect(after).toHaveBeenCalledTimes(1);
    const lazyWarnings = warn.mock.calls.filter((c) => String(c[0]).startsWith('[LazyInit]'));
    expect(lazyWarnings).toHaveLength(1);
    expect(lazyWarnings[0][0]).toContain('坏模块');
    expect(onError).toHaveBeenCalledWith('坏模块', expect.any(Error));
  });

  it('a start that rejects later is warned about too', async () => {
    const idle = manualIdle();
    const q = createLazyQueue({ requestIdle: idle.requestIdle });
    q.add('异步模块', () => Promise.reject(new Error('late')));
    q.drain();
    idle.run();
    await new Promise((r) => setTimeout(r, 0));
    expect(warn.mock.calls.some((c) => String(c[0]).includes('[LazyInit] 异步模块'))).toBe(true);
  });

  it.each([
    [0, '[LazyInit] ✅ 0 modules in 5ms'],
    [3, '[LazyInit] ✅ 3 modules in 5ms'],
    [9, '[LazyInit] ✅ 9 modules in 5ms'],
  ])('with %d entries the closing line counts them and the elapsed time', async (n, line) => {
    const idle = manualIdle();
    let t = 100;
    const q = createLazyQueue({ requestIdle: idle.requestIdle, clock: () => t });
    for (let i = 0; i < n; i++) q.add(`m${i}`, () => {});
    const done = q.drain();
    t = 105;
    while (idle.requests.length) idle.run();
    await done;
    expect(log).toHaveBeenCalledWith(line);
  });

  it('a drain asked for while one runs is the same drain', () => {
    const idle = manualIdle();
    const q = createLazyQueue({ requestIdle: idle.requestIdle });
    q.add('a', () => {});
    expect(q.drain()).toBe(q.drain());
    expect(idle.requests).toHaveLength(1);
  });
});

describe('idle callbacks without requestIdleCallback', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('fall back to a short timer with a deadline that reports remaining time', () => {
    vi.stubGlobal('requestIdleCallback', undefined);
    const cb = vi.fn();
    requestIdle(cb, { timeout: 2000 });
    expect(cb).not.toHaveBeenCalled();
    vi.advanceTimersByTime(5);
    expect(cb).toHaveBeenCalledTimes(1);
    const deadline = cb.mock.calls[0][0];
    expect(deadline.didTimeout).toBe(false);
    expect(typeof deadline.timeRemaining()).toBe('number');
    vi.unstubAllGlobals();
  });

  it('use the webview\'s idle callbacks where they exist', () => {
    const ric = vi.fn();
    vi.stubGlobal('requestIdleCallback', ric);
    const cb = () => {};
    requestIdle(cb, { timeout: 2000 });
    expect(ric).toHaveBeenCalledWith(cb, { timeout: 2000 });
    vi.unstubAllGlobals();
  });
});
