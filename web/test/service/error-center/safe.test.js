import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;

beforeEach(async () => {
  vi.useFakeTimers();
  quietConsole();
  center = await freshCenter('log');
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function boom() {
  throw new Error('坏了');
}

describe('safeAsync and safeSync', () => {
  it.each([
    ['safeAsync', 'a rejecting function', () => async function loadThing() { throw new Error('坏了'); }, 'loadThing'],
    ['safeAsync', 'a rejected promise', () => Promise.reject(new Error('坏了')), '匿名函数'],
    ['safeSync', 'a throwing named function', () => boom, 'boom'],
    ['safeSync', 'a throwing arrow', () => () => boom(), '匿名函数'],
  ])('%s records %s under its own source and yields the default', async (wrapper, _, makeTask, name) => {
    const result = await center[wrapper](makeTask(), { defaultValue: 'fallback' });
    expect(result).toBe('fallback');
    const [record] = center.getErrorLog();
    expect(record).toMatchObject({ level: 'error', source: wrapper, message: `${name} 执行失败`, detail: '坏了' });
    expect(record.stack).toContain('坏了');
  });

  it.each([
    ['null', null],
    ['false', false],
    ['undefined given on purpose', undefined],
  ])('treats a default of %s as given', async (_, value) => {
    await expect(center.safeAsync(() => boom(), { defaultValue: value })).resolves.toBe(value);
    expect(center.safeSync(() => boom(), { defaultValue: value })).toBe(value);
  });

  it('rethrows after recording when no default is given', async () => {
    await expect(center.safeAsync(() => boom(), { description: '保存状态' })).rejects.toThrow('坏了');
    expect(() => center.safeSync(() => boom(), { description: '读取', logLevel: 'warn' })).toThrow('坏了');
    expect(center.getErrorLog().map((r) => [r.level, r.message])).toEqual([
      ['error', '保存状态 执行失败'],
      ['warn', '读取 执行失败'],
    ]);
  });

  it('passes results through untouched and records nothing on success', async () => {
    await expect(center.safeAsync(async () => 0, { defaultValue: 9 })).resolves.toBe(0);
    expect(center.safeSync(() => '', { defaultValue: 9 })).toBe('');
    expect(center.getErrorLog()).toEqual([]);
  });
});

describe('safeImport', () => {
  it('gives up after three loads 1000 and 1500 ms apart, records the failure, shows a notice and resolves to null', async () => {
    const times = [];
    const loader = vi.fn(() => {
      times.push(Date.now());
      return Promise.reject(new Error('chunk 404'));
    });
    const done = center.safeImport(loader, 'mod-snn');
    await vi.advanceTimersByTimeAsync(2500);
    expect(await done).toBeNull();
    expect(loader).toHaveBeenCalledTimes(3);
    expect([times[1] - times[0], times[2] - times[1]]).toEqual([1000, 1500]);
    const log = center.getErrorLog();
    expect(log.slice(0, 2).map((r) => r.message)).toEqual([
      '模块加载: mod-snn 第 1 次失败, 2 次剩余',
      '模块加载: mod-snn 第 2 次失败, 1 次剩余',
    ]);
    expect(log[2]).toMatchObject({ level: 'error', source: 'safeImport', message: '模块 [mod-snn] 加载失败', detail: 'chunk 404' });
    expect(document.getElementById('error-toast-container').textContent).toContain('❌ 模块加载失败: mod-snn');
  });

  it('resolves to the module once a retry loads it', async () => {
    const mod = { start() {} };
    const loader = vi.fn().mockRejectedValueOnce(new Error('flaky')).mockResolvedValueOnce(mod);
    const done = center.safeImport(loader, 'mod-growth', { delay: 10 });
    await vi.runAllTimersAsync();
    expect(await done).toBe(mod);
    expect(center.getErrorLog().filter((r) => r.level === 'error')).toEqual([]);
  });
});
