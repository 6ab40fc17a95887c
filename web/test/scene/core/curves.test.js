import { describe, expect, it } from 'vitest';
import { easeInOutCubic } from '../../../src/scene/core/easing.js';
import {
  bloomFactorFor,
  combinedBloomStrength,
  exposureFor,
  nearness,
  pulseOffset,
  pulseThreshold,
} from '../../../src/scene/core/exposure.js';

describe('flight easing', () => {
  it.each([
    [0, 0],
    [0.25, 0.0625],
    [0.5, 0.5],
    [0.75, 0.9375],
    [1, 1],
    [-0.3, 0],
    [1.7, 1],
  ])('eases progress %d to %d', (p, expected) => {
    expect(easeInOutCubic(p)).toBeCloseTo(expected, 10);
  });

  it('never moves backwards along the flight', () => {
    let previous = -1;
    for (let p = 0; p <= 1.0001; p += 0.01) {
      const e = easeInOutCubic(p);
      expect(e).toBeGreaterThanOrEqual(previous);
      previous = e;
    }
  });
});

describe('dynamic exposure', () => {
  // minDistance 1.5, maxDistance 20 as configured.
  it.each([
    ['at the closest distance the view is darkest and bloom is a fifth', 1.5, 0.15, 0.2],
    ['at the farthest distance exposure and bloom are full', 20, 0.4, 1],
    ['beyond the farthest distance nothing changes further', 40, 0.4, 1],
    ['closer than the minimum is clamped to the closest', 0.5, 0.15, 0.2],
    ['half way the bloom factor is 0.6', 10.75, 0.275, 0.6],
  ])('%s', (_name, distance, exposure, bloom) => {
    const n = nearness(distance, 1.5, 20);
    expect(exposureFor(n)).toBeCloseTo(exposure, 10);
    expect(bloomFactorFor(n)).toBeCloseTo(bloom, 10);
  });

  it('treats an empty distance range as far away', () => {
    expect(nearness(3, 5, 5)).toBe(0);
  });
});

describe('bloom pulse', () => {
  it.each([
    [0, 0.5],
    [Math.PI / 2 / 0.3, 0.8],
    [(3 * Math.PI) / 2 / 0.3, 0.2],
  ])('at t=%d the pulse offset is %d', (t, o) => {
    expect(pulseOffset(t, 0.3)).toBeCloseTo(o, 10);
  });

  it('adds the pulse on top of the distance-scaled strength instead of replacing it', () => {
    // Close view (factor 0.2) with a strong pulse: both contributions survive.
    expect(combinedBloomStrength(0.02, 0.2, 0.016)).toBeCloseTo(0.02 * 0.2 + 0.0016, 12);
    expect(combinedBloomStrength(0.02, 1, 0)).toBeCloseTo(0.02, 12);
  });

  it('lowers the threshold by half the pulse amount', () => {
    expect(pulseThreshold(0.95, 0.8, 0.15)).toBeCloseTo(0.95 - 0.06, 12);
  });
});
