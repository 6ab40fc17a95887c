import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  createSeededRandom,
  currentDate,
  gaussian,
  now,
  pick,
  random,
  randomInt,
  randomRange,
  seedRandom,
  setClock,
  setRandom,
  setRepeating,
  clearRepeating,
  setTimer,
  clearTimer,
  sleep,
} from '../../src/lib/clock.js';

afterEach(() => {
  vi.useRealTimers();
});

describe('the clock', () => {
  it('reads the replaced clock and returns to the previous one on restore', () => {
    const restore = setClock({ now: () => 1_000 });
    expect(now()).toBe(1_000);
    expect(currentDate().getTime()).toBe(1_000);
    const restoreInner = setClock({ now: () => 2_000 });
    expect(now()).toBe(2_000);
    restoreInner();
    expect(now()).toBe(1_000);
    restore();
    expect(Math.abs(now() - Date.now())).toBeLessThan(1_000);
  });

  it('keeps the system timers for members a partial clock leaves out, so fake timers drive them', async () => {
    vi.useFakeTimers();
    setClock({ now: () => 42 });
    const fired = [];
    setTimer(() => fired.push('once'), 100);
    const cancelled = setTimer(() => fired.push('cancelled'), 50);
    clearTimer(cancelled);
    const repeating = setRepeating(() => fired.push('tick'), 40);
    const slept = sleep(150).then(() => fired.push('slept'));
    await vi.advanceTimersByTimeAsync(130);
    clearRepeating(repeating);
    await vi.advanceTimersByTimeAsync(100);
    await slept;
    expect(fired).toEqual(['tick', 'tick', 'once', 'tick', 'slept']);
  });

  it('ignores clearing a timer that was never set', () => {
    expect(() => {
      clearTimer(null);
      clearRepeating(undefined);
    }).not.toThrow();
  });
});

describe('seeded randomness', () => {
  it('repeats the same sequence for the same seed and differs for another seed', () => {
    const a = createSeededRandom(7);
    const b = createSeededRandom(7);
    const c = createSeededRandom(8);
    const seqA = Array.from({ length: 5 }, a);
    expect(Array.from({ length: 5 }, b)).toEqual(seqA);
    expect(Array.from({ length: 5 }, c)).not.toEqual(seqA);
  });

  it('stays in [0, 1) and spreads evenly over many draws', () => {
    const rnd = createSeededRandom(12345);
    const bins = new Array(10).fill(0);
    for (let i = 0; i < 20_000; i++) {
      const v = rnd();
      expect(v >= 0 && v < 1).toBe(true);
      bins[Math.floor(v * 10)]++;
    }
    for (const n of bins) expect(Math.abs(n - 2_000)).toBeLessThan(200);
  });

  it('makes random() deterministic until restored', () => {
    const restore = seedRandom(99);
    const first = [random(), random(), random()];
    restore();
    seedRandom(99);
    expect([random(), random(), random()]).toEqual(first);
  });

  it.each([
    ['the lowest value', 0, { int: 3, range: 2 }],
    ['the highest value', 0.999999, { int: 6, range: 4 }],
    ['the middle', 0.5, { int: 5, range: 3 }],
  ])('maps %s of the source onto the inclusive integer range and the half-open real range', (_, value, expected) => {
    setRandom(() => value);
    expect(randomInt(3, 6)).toBe(expected.int);
    expect(Math.round(randomRange(2, 4))).toBe(expected.range);
  });

  it('picks every element of a list and nothing from an empty one', () => {
    seedRandom(3);
    const seen = new Set();
    for (let i = 0; i < 200; i++) seen.add(pick(['a', 'b', 'c']));
    expect([...seen].sort()).toEqual(['a', 'b', 'c']);
    expect(pick([])).toBeUndefined();
  });

  it('draws normal deviates with mean near 0 and spread near 1, even when the source yields 0', () => {
    const values = [0, 0.25, 0.5];
    let i = 0;
    setRandom(() => values[i++ % values.length]);
    expect(Number.isFinite(gaussian())).toBe(true);

    seedRandom(2024);
    const n = 10_000;
    let sum = 0;
    let sq = 0;
    for (let k = 0; k < n; k++) {
      const g = gaussian();
      sum += g;
      sq += g * g;
    }
    const mean = sum / n;
    expect(Math.abs(mean)).toBeLessThan(0.05);
    expect(Math.abs(Math.sqrt(sq / n - mean * mean) - 1)).toBeLessThan(0.05);
  });
});
