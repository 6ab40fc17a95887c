import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshCenter, quietConsole } from './fresh.js';

let center;

beforeEach(async () => {
  vi.useFakeTimers();
  quietConsole();
  center = await freshCenter();
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const toasts = () => [...document.querySelectorAll('#error-toast-container > div')];

describe('showToast', () => {
  it.each([
    ['info', 'ℹ️', 'rgba(74, 140, 247, 0.15)', '#4a8cf7', '#a0c4ff'],
    ['warn', '⚠️', 'rgba(243, 156, 18, 0.15)', '#f39c12', '#f5d76e'],
    ['warning', '⚠️', 'rgba(243, 156, 18, 0.15)', '#f39c12', '#f5d76e'],
    ['error', '❌', 'rgba(231, 76, 60, 0.15)', '#e74c3c', '#ff9999'],
    ['success', 'ℹ️', 'rgba(74, 140, 247, 0.15)', '#4a8cf7', '#a0c4ff'],
    ['something unknown', 'ℹ️', 'rgba(74, 140, 247, 0.15)', '#4a8cf7', '#a0c4ff'],
  ])('draws a %s notice with its icon and colours', (type, icon, background, border, color) => {
    const toast = center.showToast('保存完成', type);
    expect(toast.textContent).toBe(`${icon} 保存完成`);
    const probe = document.createElement('div');
    Object.assign(probe.style, { background, borderColor: border, color });
    expect([toast.style.background, toast.style.borderColor, toast.style.color]).toEqual([
      probe.style.background,
      probe.style.borderColor,
      probe.style.color,
    ]);
  });

  it('stacks in a fixed container at the top right that lets the pointer through', () => {
    center.showToast('一');
    center.showToast('二');
    const box = document.getElementById('error-toast-container');
    expect(box.style.position).toBe('fixed');
    expect([box.style.top, box.style.right, box.style.maxWidth, box.style.pointerEvents]).toEqual(['52px', '16px', '360px', 'none']);
    expect(toasts().map((t) => t.textContent)).toEqual(['ℹ️ 一', 'ℹ️ 二']);
  });

  it.each([
    ['the default duration', undefined, 5000],
    ['a given duration', 8000, 8000],
  ])('stays for %s, fades for 0.3 s, then goes', (_, duration, lifetime) => {
    const toast = center.showToast('网络连接中断', 'warn', duration);
    vi.advanceTimersByTime(lifetime - 1);
    expect(toast.style.opacity).toBe('');
    vi.advanceTimersByTime(1);
    expect(toast.style.opacity).toBe('0');
    expect(toast.isConnected).toBe(true);
    vi.advanceTimersByTime(300);
    expect(toast.isConnected).toBe(false);
  });

  it('shows outside text as text, never as markup', () => {
    const toast = center.showToast('<img src=x onerror="window.__pwned=1">', 'error');
    expect(toast.querySelector('img')).toBeNull();
    expect(toast.textContent).toBe('❌ <img src=x onerror="window.__pwned=1">');
  });
});
