import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;

beforeEach(async () => {
  vi.useFakeTimers();
  quietConsole();
  center = await freshCenter('log', 'telemetry');
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('the error log', () => {
  it('keeps the last 100 records: the 101st drops the first', () => {
    for (let i = 1; i <= 101; i++) center.recordError({ level: 'info', source: 'test', message: `m${i}` });
    const log = center.getErrorLog();
    expect(log).toHaveLength(100);
    expect(log[0].message).toBe('m2');
    expect(log.at(-1).message).toBe('m101');
  });

  it.each([
    ['a full record', { timestamp: 5, level: 'warn', source: 'eeg', message: 'm', detail: 'd', stack: 's' },
      { timestamp: 5, level: 'warn', source: 'eeg', message: 'm', detail: 'd', stack: 's' }],
    ['an unknown level and missing fields', { level: 'fatal' },
      { timestamp: 1_000, level: 'error', source: 'unknown', message: '', detail: '' }],
    ['errors and objects as texts', { message: new Error('inner'), detail: 42 },
      { timestamp: 1_000, level: 'error', source: 'unknown', message: 'inner', detail: '42' }],
  ])('normalises %s', (_, input, expected) => {
    vi.setSystemTime(1_000);
    expect(center.recordError(input)).toEqual(expected);
  });

  it('writes "[ErrorHandler] {level}: {message}" with the detail to the matching console method', () => {
    center.recordError({ level: 'error', message: 'a', detail: 'da' });
    center.recordError({ level: 'warn', message: 'b', detail: 'db' });
    center.recordError({ level: 'info', message: 'c', detail: 'dc' });
    expect(console.error).toHaveBeenCalledWith('[ErrorHandler] error: a', 'da');
    expect(console.warn).toHaveBeenCalledWith('[ErrorHandler] warn: b', 'db');
    expect(console.log).toHaveBeenCalledWith('[ErrorHandler] info: c', 'dc');
  });

  it('queues only errors for telemetry', () => {
    center.recordError({ level: 'warn', message: 'w' });
    center.recordError({ level: 'info', message: 'i' });
    expect(center.pendingTelemetryCount()).toBe(0);
    center.recordError({ level: 'error', message: 'e' });
    expect(center.pendingTelemetryCount()).toBe(1);
  });

  it.each([
    ['an error', 'error', ['❌ 加载失败']],
    ['a warning', 'warn', []],
    ['an info line', 'info', []],
  ])('logError tells the user about %s only when it is an error, for 3 seconds', (_, level, toasts) => {
    center.logError('loader', '加载失败', 'detail', level);
    const texts = () => [...document.querySelectorAll('#error-toast-container > div')].map((t) => t.textContent);
    expect(texts()).toEqual(toasts);
    expect(center.getErrorLog()[0]).toMatchObject({ source: 'loader', level, message: '加载失败', detail: 'detail' });
    vi.advanceTimersByTime(3000 + 300);
    expect(texts()).toEqual([]);
  });
});
