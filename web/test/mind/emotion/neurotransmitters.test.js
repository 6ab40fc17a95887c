import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { NeurotransmitterSystem } from '../../../src/mind/emotion/neurotransmitters.js';

let restore;
beforeEach(() => {
  restore = setClock({ now: () => 1_000_000 });
});
afterEach(() => restore());

describe('transmitter decay', () => {
  it.each([
    // pool, start level, elapsed ms, expected level
    ['dopamine', 0.8, 100, 0.8 - 0.002 * 0.1 * 60],
    ['dopamine', 0.2, 100, 0.2 + 0.002 * 0.1 * 60],
    ['serotonin', 0.9, 1000, 0.9 - 0.0015 * 60],
    ['serotonin', 0.3, 500, 0.3 + 0.0015 * 0.5 * 60],
    ['norepinephrine', 0.7, 250, 0.7 - 0.003 * 0.25 * 60],
    ['norepinephrine', 0.1, 16, 0.1 + 0.003 * 0.016 * 60],
  ])('%s at %f moves toward its baseline by decayRate x seconds x 60 over %i ms', (pool, start, ms, expected) => {
    const nt = new NeurotransmitterSystem();
    nt.setLevel(pool, start);
    nt.update(ms);
    expect(nt.getLevel(pool)).toBeCloseTo(expected, 10);
  });

  it.each([
    ['dopamine', 0.51, 0.5],
    ['serotonin', 0.49, 0.5],
    ['norepinephrine', 0.305, 0.3],
  ])('%s never passes its baseline however long the wait', (pool, start, baseline) => {
    const nt = new NeurotransmitterSystem();
    nt.setLevel(pool, start);
    nt.update(60_000);
    expect(nt.getLevel(pool)).toBe(baseline);
  });

  it('a level within 0.001 of the baseline is left alone', () => {
    const nt = new NeurotransmitterSystem();
    nt.setLevel('dopamine', 0.5009);
    nt.update(1000);
    expect(nt.getLevel('dopamine')).toBe(0.5009);
  });
});

describe('transmitter release', () => {
  it.each([
    ['dopamine', 0.9, 1, 'stops at the maximum'],
    ['serotonin', -1, 0.1, 'stops at the minimum'],
    ['norepinephrine', 0.2, 0.3 + 0.2 * 1.2, 'is scaled by the sensitivity'],
    ['norepinephrine', -1, 0.05, 'stops at its own minimum'],
  ])('a %s release of %f %s', (pool, amount, expected) => {
    const nt = new NeurotransmitterSystem();
    nt.release(pool, amount, 'test');
    expect(nt.getLevel(pool)).toBeCloseTo(expected, 10);
  });

  it('keeps the last 20 releases with time, amount and source', () => {
    const nt = new NeurotransmitterSystem();
    for (let i = 0; i < 25; i++) nt.release('dopamine', 0.001 * i, `s${i}`);
    const log = nt.pools.dopamine.recentReleases;
    expect(log).toHaveLength(20);
    expect(log[0]).toEqual({ time: 1_000_000, amount: 0.005, source: 's5' });
    expect(log[19].source).toBe('s24');
  });

  it('ignores unknown pools and amounts that are not numbers', () => {
    const nt = new NeurotransmitterSystem();
    expect(nt.release('histamine', 0.3)).toBe(false);
    expect(nt.release('dopamine', 'lots')).toBe(false);
    expect(nt.getAllLevels()).toEqual({ dopamine: 0.5, serotonin: 0.5, norepinephrine: 0.3 });
  });
});

describe('PAD from the levels', () => {
  it.each([
    [{ dopamine: 0.5, serotonin: 0.5, norepinephrine: 0.3 }, [0, -0.2, -0.24]],
    [{ dopamine: 1, serotonin: 1, norepinephrine: 1 }, [1, 0.6, 1]],
    [{ dopamine: 0.1, serotonin: 0.1, norepinephrine: 0.05 }, [-0.8, -0.53, -0.86]],
    [{ dopamine: 0.9, serotonin: 0.4, norepinephrine: 0.6 }, [0.3, 0.38, 0.44]],
  ])('levels %o give PAD %o', (levels, pad) => {
    const nt = new NeurotransmitterSystem();
    for (const [pool, level] of Object.entries(levels)) nt.setLevel(pool, level);
    nt.toPAD().forEach((v, i) => expect(v).toBeCloseTo(pad[i], 10));
  });
});
