import { describe, expect, it } from 'vitest';
import { createFpsWindow, lowerTierId, nextTierId, tierById, tierHudStyle } from '../../../src/scene/core/quality.js';
import { createConfig } from '../../../src/main/config.js';

describe('quality tiers', () => {
  it.each([
    ['full', 'medium'],
    ['medium', 'low'],
    ['low', 'full'],
  ])('the quality button goes from %s to %s', (from, to) => {
    expect(nextTierId(from)).toBe(to);
  });

  it.each([
    ['full', 'medium'],
    ['medium', 'low'],
    ['low', null],
  ])('automatic degrading goes from %s to %s and never wraps', (from, to) => {
    expect(lowerTierId(from)).toBe(to);
  });

  it.each([
    ['full', '完整', 2, 1500, 500],
    ['medium', '中档', 1.5, 800, 300],
    ['low', '低档', 1, 400, 200],
  ])('tier %s reads %s with pixel-ratio cap %d, %d stars and update step %d', (id, label, ratio, stars, step) => {
    const tier = tierById(createConfig().performance, id);
    expect(tier).toMatchObject({ id, label, pixelRatio: ratio, starCount: stars, updateStep: step });
  });

  it.each([
    ['full', { text: '品质: 完整', opacity: '0.4', color: '' }],
    ['low', { text: '品质: 低档', opacity: '0.8', color: '#f39c12' }],
  ])('the HUD item for %s is styled as a lowered tier only when below full', (id, style) => {
    expect(tierHudStyle(id, tierById(createConfig().performance, id).label)).toEqual(style);
  });
});

// Frames at `fps` per second for `seconds` seconds, starting at t0 (ms); returns closed windows.
function run(win, t0, fps, seconds) {
  const closed = [];
  const step = 1000 / fps;
  let t = t0;
  for (let i = 0; i < fps * seconds; i++) {
    t += step;
    const r = win.frame(t);
    if (r) closed.push(r);
  }
  return { closed, t };
}

describe('slow-window counter', () => {
  it('asks for one degrade at the third consecutive slow second and counts again from zero', () => {
    const win = createFpsWindow({ targetFps: 30, degradeThreshold: 3 });
    win.restart(0);
    const { closed } = run(win, 0, 10, 6);
    expect(closed.map((c) => c.degrade)).toEqual([false, false, true, false, false, true]);
    expect(closed.every((c) => c.fps === 10)).toBe(true);
  });

  it('a fast second in between resets the count', () => {
    const win = createFpsWindow({ targetFps: 30, degradeThreshold: 3 });
    win.restart(0);
    let { closed, t } = run(win, 0, 10, 2);
    const fast = run(win, t, 40, 1);
    const slow = run(win, fast.t, 10, 2);
    closed = closed.concat(fast.closed, slow.closed);
    expect(closed.some((c) => c.degrade)).toBe(false);
    expect(win.slowWindows).toBe(2);
  });

  it('reports nothing inside a window', () => {
    const win = createFpsWindow({ targetFps: 30, degradeThreshold: 3 });
    win.restart(0);
    expect(win.frame(500)).toBeNull();
    expect(win.frame(999)).toBeNull();
    expect(win.frame(1000)).toEqual({ fps: 3, degrade: false });
  });
});
