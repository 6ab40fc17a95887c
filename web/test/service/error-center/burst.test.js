import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;

beforeEach(async () => {
  vi.useFakeTimers();
  vi.setSystemTime(1_000_000);
  quietConsole();
  center = await freshCenter('log');
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const overlay = () => document.getElementById('crash-recovery-overlay');

/** Records one error per gap (ms waited before each). */
function errorsAfter(gaps, level = 'error') {
  for (const gap of gaps) {
    vi.advanceTimersByTime(gap);
    center.recordError({ level, source: 'test', message: 'boom' });
  }
}

describe('burst detection', () => {
  it.each([
    ['five errors in a second', [0, 200, 200, 200, 200], true],
    ['five errors spread just inside the window', [0, 2500, 2500, 2500, 2500], true],
    ['four errors', [0, 100, 100, 100], false],
    ['five errors with a pause longer than the window in the middle', [0, 100, 10_001, 100, 100], false],
  ])('shows the crash overlay for %s: %s', (_, gaps, shown) => {
    errorsAfter(gaps);
    expect(Boolean(overlay())).toBe(shown);
  });

  it('counts errors only, not warnings', () => {
    errorsAfter([0, 0, 0, 0, 0, 0], 'warn');
    expect(overlay()).toBeNull();
  });

  it('shows the overlay once: a sixth error does not put it up again', () => {
    errorsAfter([0, 0, 0, 0, 0]);
    expect(document.querySelectorAll('#crash-recovery-overlay')).toHaveLength(1);
    overlay().remove();
    errorsAfter([0]);
    expect(overlay()).toBeNull();
  });

  it('shows its texts and, when dismissed, starts counting afresh', () => {
    errorsAfter([0, 0, 0, 0, 0]);
    const text = overlay().textContent;
    for (const part of ['🔄', '检测到连续异常', '应用在短时间内遇到多次错误，可能处于不稳定状态。', '建议刷新页面恢复正常运行。']) {
      expect(text).toContain(part);
    }
    expect(document.getElementById('crash-reload-btn').textContent).toBe('刷新页面');
    const dismiss = document.getElementById('crash-dismiss-btn');
    expect(dismiss.textContent).toBe('暂不处理，继续使用');
    dismiss.click();
    expect(overlay()).toBeNull();

    errorsAfter([0, 0, 0, 0]);
    expect(overlay()).toBeNull();
    errorsAfter([0]);
    expect(overlay()).not.toBeNull();
  });
});
