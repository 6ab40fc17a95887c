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

/** A task that fails `failures` times, then answers 'ok'; it notes when each run happened. */
function flakyTask(failures) {
  const runs = [];
  const task = vi.fn(async () => {
    runs.push(Date.now());
    if (runs.length <= failures) throw new Error(`失败 ${runs.length}`);
    return 'ok';
  });
  return { task, runs, gaps: () => runs.slice(1).map((t, i) => t - runs[i]) };
}

describe('withRetry', () => {
  it('runs an always-failing task four times with defaults, warning three times and waiting 2000, 3000 and 4500 ms', async () => {
    const { task, gaps } = flakyTask(Infinity);
    const done = center.withRetry(task, { description: '加载数据' }).catch((e) => e);
    await vi.runAllTimersAsync();
    const error = await done;

    expect(error.message).toBe('失败 4');
    expect(task).toHaveBeenCalledTimes(4);
    expect(gaps()).toEqual([2000, 3000, 4500]);
    const warnings = center.getErrorLog();
    expect(warnings.map((r) => [r.level, r.source])).toEqual([
      ['warn', 'retry'],
      ['warn', 'retry'],
      ['warn', 'retry'],
    ]);
    expect(warnings.map((r) => r.message)).toEqual([
      '加载数据 第 1 次失败, 3 次剩余',
      '加载数据 第 2 次失败, 2 次剩余',
      '加载数据 第 3 次失败, 1 次剩余',
    ]);
    expect(warnings.map((r) => r.detail)).toEqual(['失败 1', '失败 2', '失败 3']);
  });

  it.each([
    ['no retries', { retries: 0 }, Infinity, { calls: 1, gaps: [], result: 'error' }],
    ['two retries from 100 ms', { retries: 2, delay: 100 }, Infinity, { calls: 3, gaps: [100, 150], result: 'error' }],
    ['a delay that rounds', { retries: 3, delay: 333 }, Infinity, { calls: 4, gaps: [333, 500, 750], result: 'error' }],
    ['success on the third run', {}, 2, { calls: 3, gaps: [2000, 3000], result: 'ok' }],
  ])('follows its options with %s', async (_, options, failures, expected) => {
    const { task, gaps } = flakyTask(failures);
    const done = center.withRetry(task, options).then((v) => v, () => 'error');
    await vi.runAllTimersAsync();
    expect(await done).toBe(expected.result);
    expect(task).toHaveBeenCalledTimes(expected.calls);
    expect(gaps()).toEqual(expected.gaps);
  });

  it('tells onRetry each failed attempt and keeps going when onRetry itself throws', async () => {
    const { task } = flakyTask(2);
    const seen = [];
    const onRetry = (attempt, err) => {
      seen.push([attempt, err.message]);
      throw new Error('observer broke');
    };
    const done = center.withRetry(task, { onRetry, delay: 10 });
    await vi.runAllTimersAsync();
    expect(await done).toBe('ok');
    expect(seen).toEqual([
      [1, '失败 1'],
      [2, '失败 2'],
    ]);
  });

  it('names an unnamed task "匿名函数" in its warnings', async () => {
    let first = true;
    const done = center.withRetry(
      () => {
        if (first) {
          first = false;
          throw new Error('x');
        }
        return 1;
      },
      { delay: 1 },
    );
    await vi.runAllTimersAsync();
    await done;
    expect(center.getErrorLog()[0].message).toBe('匿名函数 第 1 次失败, 3 次剩余');
  });
});
