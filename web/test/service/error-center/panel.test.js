import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;

beforeEach(async () => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2025, 4, 6, 7, 8, 9));
  quietConsole();
  center = await freshCenter('log', 'panel');
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const panel = () => document.getElementById('error-panel');
const rows = () => [...document.querySelectorAll('#error-panel-list > div')];

describe('the error panel', () => {
  it('is hidden until toggled, then toggles without a flag and obeys a flag', () => {
    center.ensurePanel();
    expect(panel().style.display).toBe('none');
    expect(center.toggleErrorPanel()).toBe(true);
    expect(panel().style.display).toBe('block');
    expect(center.toggleErrorPanel()).toBe(false);
    expect(center.toggleErrorPanel(true)).toBe(true);
    expect(center.toggleErrorPanel(true)).toBe(true);
    document.getElementById('error-panel-close').click();
    expect(panel().style.display).toBe('none');
  });

  it('sits fixed at the bottom right with its size limits', () => {
    center.toggleErrorPanel(true);
    const s = panel().style;
    expect([s.position, s.bottom, s.right, s.width, s.maxHeight, s.overflowY]).toEqual([
      'fixed', '140px', '16px', '320px', '300px', 'auto',
    ]);
    expect(panel().textContent).toContain('⚠ 错误日志');
  });

  it('says so when the log is empty', () => {
    center.toggleErrorPanel(true);
    expect(rows().map((r) => r.textContent)).toEqual(['✅ 无错误记录']);
  });

  it('lists the last 20 records newest first with time, coloured level, message and detail', () => {
    for (let i = 1; i <= 25; i++) center.recordError({ level: 'info', source: 't', message: `m${i}` });
    center.recordError({ level: 'warn', source: 't', message: '慢', detail: '超过 3 秒' });
    center.recordError({ level: 'error', source: 't', message: '坏' });
    center.toggleErrorPanel(true);
    const list = rows();
    expect(list).toHaveLength(20);
    const time = new Date(2025, 4, 6, 7, 8, 9).toLocaleTimeString();
    expect(list[0].textContent).toBe(`${time} ERROR 坏`);
    expect(list[1].textContent).toBe(`${time} WARN 慢超过 3 秒`);
    expect(list[2].textContent).toBe(`${time} INFO m25`);
    expect(list[19].textContent).toContain('m8');
    const levelColour = (row) => row.querySelectorAll('span')[1].style.color;
    const probe = (c) => Object.assign(document.createElement('i').style, { color: c }).color;
    expect(list.slice(0, 3).map(levelColour)).toEqual([probe('#e74c3c'), probe('#f39c12'), probe('#4a8cf7')]);
  });

  it('follows new records while shown', () => {
    center.toggleErrorPanel(true);
    center.recordError({ level: 'warn', source: 't', message: '新的' });
    expect(rows()[0].textContent).toContain('新的');
  });

  it('shows record texts as text, never as markup', () => {
    center.recordError({ level: 'error', source: 't', message: '<b id="inj">x</b>', detail: '<script>bad()</script>' });
    center.toggleErrorPanel(true);
    expect(document.getElementById('inj')).toBeNull();
    expect(panel().querySelector('script')).toBeNull();
    expect(rows()[0].textContent).toContain('<b id="inj">x</b>');
  });

  it('clears the log with a notice', () => {
    center.recordError({ level: 'error', source: 't', message: 'x' });
    center.toggleErrorPanel(true);
    document.getElementById('error-panel-clear').click();
    expect(center.getErrorLog()).toEqual([]);
    expect(rows().map((r) => r.textContent)).toEqual(['✅ 无错误记录']);
    expect(document.getElementById('error-toast-container').textContent).toContain('错误日志已清除');
  });

  it('asks every listener to retry, with a notice', () => {
    const retried = vi.fn();
    window.addEventListener('brain:errorRetryAll', retried);
    center.toggleErrorPanel(true);
    document.getElementById('error-panel-retry-all').click();
    window.removeEventListener('brain:errorRetryAll', retried);
    expect(retried).toHaveBeenCalledTimes(1);
    expect(document.getElementById('error-toast-container').textContent).toContain('重试已触发');
  });
});
