import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;
let beacon;

beforeEach(async () => {
  vi.useFakeTimers();
  vi.setSystemTime(Date.UTC(2025, 0, 2, 3, 4, 5));
  quietConsole();
  center = await freshCenter('log', 'telemetry', 'network');
  beacon = navigator.sendBeacon;
});

afterEach(() => {
  delete window.__IS_DESKTOP__;
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function errors(n, extra = {}) {
  for (let i = 1; i <= n; i++) center.recordError({ level: 'error', source: 'test', message: `e${i}`, detail: 'd', ...extra });
}

async function sentBatch(call = 0) {
  const [url, blob] = beacon.mock.calls[call];
  return { url, type: blob.type, body: JSON.parse(await blob.text()) };
}

describe('telemetry', () => {
  it('sends a batch at once when the twentieth error is queued, not before', async () => {
    errors(19);
    expect(beacon).not.toHaveBeenCalled();
    errors(1);
    expect(beacon).toHaveBeenCalledTimes(1);
    const { url, type, body } = await sentBatch();
    expect(url).toBe('/api/telemetry/error');
    expect(type).toBe('application/json');
    expect(body.errors).toHaveLength(20);
    expect(body.userAgent).toBe(navigator.userAgent);
    expect(body.url).toBe(location.href);
    expect(body.errors[0]).toEqual({
      timestamp: '2025-01-02T03:04:05.000Z',
      level: 'error',
      source: 'test',
      message: 'e1',
      detail: 'd',
      stack: '',
    });
    expect(center.pendingTelemetryCount()).toBe(0);
  });

  it('cuts stacks to 500 characters', async () => {
    errors(1, { stack: 'x'.repeat(900) });
    center.flushTelemetry();
    expect((await sentBatch()).body.errors[0].stack).toHaveLength(500);
  });

  it('flushes what is queued every 30 seconds once started', async () => {
    center.startTelemetry();
    errors(3);
    vi.advanceTimersByTime(29_999);
    expect(beacon).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect((await sentBatch()).body.errors.map((e) => e.message)).toEqual(['e1', 'e2', 'e3']);
  });

  it.each(['pagehide', 'beforeunload'])('flushes on %s', (type) => {
    center.startTelemetry();
    errors(1);
    window.dispatchEvent(new Event(type));
    expect(beacon).toHaveBeenCalledTimes(1);
  });

  it('holds batches while offline and sends them when a flush finds the network back', () => {
    center.installNetworkMonitor();
    window.dispatchEvent(new Event('offline'));
    errors(25);
    expect(beacon).not.toHaveBeenCalled();
    window.dispatchEvent(new Event('online'));
    center.flushTelemetry();
    center.flushTelemetry();
    expect(beacon).toHaveBeenCalledTimes(2);
    expect(center.pendingTelemetryCount()).toBe(0);
  });

  it('keeps at most the newest 100 items while it cannot send', () => {
    center.installNetworkMonitor();
    window.dispatchEvent(new Event('offline'));
    errors(150);
    expect(center.pendingTelemetryCount()).toBe(100);
  });

  it('posts with keep-alive where there is no beacon, and a failing post records nothing', async () => {
    navigator.sendBeacon = undefined;
    const post = vi.fn(() => Promise.reject(new TypeError('Failed to fetch')));
    vi.stubGlobal('fetch', post);
    errors(20);
    await vi.runOnlyPendingTimersAsync();
    expect(post).toHaveBeenCalledWith('/api/telemetry/error', expect.objectContaining({ method: 'POST', keepalive: true }));
    expect(JSON.parse(post.mock.calls[0][1].body).errors).toHaveLength(20);
    expect(center.getErrorLog()).toHaveLength(20);
  });

  it('swallows a beacon that throws, without recording anything', () => {
    beacon.mockImplementation(() => {
      throw new TypeError('beacon refused');
    });
    expect(() => errors(20)).not.toThrow();
    expect(center.getErrorLog()).toHaveLength(20);
  });

  it('sends nothing at all in desktop mode, where no service listens', () => {
    window.__IS_DESKTOP__ = true;
    const post = vi.fn(() => Promise.resolve(new Response('{}')));
    vi.stubGlobal('fetch', post);
    errors(40);
    center.flushTelemetry();
    expect(beacon).not.toHaveBeenCalled();
    expect(post).not.toHaveBeenCalled();
    expect(center.pendingTelemetryCount()).toBe(0);
  });
});
