import { describe, it, expect } from 'vitest';
import { computeBandPowers, bandPowerRecord, emptyBandPowerRecord, magnitudeSpectrum, analyzeChannels } from '../../../src/sim/eeg/band-analysis.js';

const sine = (freq, n, rate = 256, amp = 10, phase = 0.3) =>
  Float64Array.from({ length: n }, (_, k) => amp * Math.sin((2 * Math.PI * freq * k) / rate + phase));

const bands = ['delta', 'theta', 'alpha', 'beta', 'gamma'];
const strongest = (relative) => bands.reduce((best, b) => (relative[b] > relative[best] ? b : best), 'delta');

describe('band powers of pure sinusoids', () => {
  it.each([
    [2, 'delta', 512, 256],
    [6, 'theta', 512, 256],
    [10, 'alpha', 512, 256],
    [20, 'beta', 512, 256],
    [40, 'gamma', 512, 256],
    [10, 'alpha', 256, 256],
    [20, 'beta', 256, 256],
    [10, 'alpha', 250, 250],
    [20, 'beta', 500, 250],
  ])('a %s Hz sinusoid is %s (%i samples at %i Hz), with relative powers summing to 1', (freq, band, n, rate) => {
    const { relative, absolute, total } = computeBandPowers(sine(freq, n, rate), rate);
    expect(strongest(relative)).toBe(band);
    expect(relative[band]).toBeGreaterThan(0.9);
    expect(bands.reduce((s, b) => s + relative[b], 0)).toBeCloseTo(1, 12);
    expect(bands.reduce((s, b) => s + absolute[b], 0)).toBeCloseTo(total, 9);
  });

  it('a sinusoid of amplitude A peaks at A in the magnitude spectrum', () => {
    const mags = magnitudeSpectrum(sine(10, 512, 256, 7));
    expect(mags[20]).toBeCloseTo(7, 6);
    const odd = magnitudeSpectrum(sine(10, 250, 250, 3));
    expect(odd[10]).toBeCloseTo(3, 6);
  });

  it('a constant offset does not leak into the delta band', () => {
    const withOffset = sine(10, 512).map((x) => x + 500);
    expect(computeBandPowers(withOffset, 256).relative.alpha).toBeCloseTo(computeBandPowers(sine(10, 512), 256).relative.alpha, 9);
  });

  it('a mixture splits its power by the squared amplitudes', () => {
    const mix = sine(10, 512, 256, 20).map((x, k) => x + sine(20, 512, 256, 10)[k]);
    const { absolute } = computeBandPowers(mix, 256);
    // Alpha spans 10 bins, beta 34: mean squared magnitude per band.
    const alphaPeak = absolute.alpha * 10;
    const betaPeak = absolute.beta * 34;
    expect(alphaPeak / betaPeak).toBeCloseTo(4, 1);
  });
});

describe('empty and silent input', () => {
  it.each([
    ['no samples', []],
    ['null', null],
    ['a silent block', new Float64Array(512)],
    ['one sample', [3]],
  ])('%s gives zeros and no NaN', (_, samples) => {
    const result = computeBandPowers(samples, 256);
    expect(result.total).toBe(0);
    for (const b of bands) {
      expect(result.relative[b]).toBe(0);
      expect(result.absolute[b]).toBe(0);
    }
    const record = bandPowerRecord(samples, 256, 5);
    for (const value of Object.values(record)) if (typeof value === 'number') expect(Number.isNaN(value)).toBe(false);
    expect(record).toMatchObject({ alphaBetaRatio: 0, focusIndex: 0, relaxationIndex: 0, timestamp: 5 });
  });

  it('the record before any analysis is all zeros', () => {
    expect(emptyBandPowerRecord()).toEqual({
      delta: 0, theta: 0, alpha: 0, beta: 0, gamma: 0,
      absolute: { delta: 0, theta: 0, alpha: 0, beta: 0, gamma: 0 },
      total: 0, alphaBetaRatio: 0, focusIndex: 0, relaxationIndex: 0, timestamp: 0,
    });
  });
});

describe('the device band-power record', () => {
  it('an alpha rhythm gives a high relaxation index and a low focus index; beta the reverse', () => {
    const alpha = bandPowerRecord(sine(10, 512), 256, 1);
    const beta = bandPowerRecord(sine(20, 512), 256, 1);
    expect(alpha.relaxationIndex).toBe(100);
    expect(alpha.focusIndex).toBeLessThan(5);
    expect(beta.focusIndex).toBe(100);
    expect(beta.relaxationIndex).toBeLessThan(5);
    expect(alpha.alphaBetaRatio).toBeGreaterThan(100);
  });

  it('the indices follow their formulas on the absolute powers', () => {
    const mix = sine(6, 512, 256, 8).map((x, k) => x + sine(10, 512, 256, 12)[k] + sine(20, 512, 256, 9)[k] + sine(40, 512, 256, 5)[k]);
    const r = bandPowerRecord(mix, 256, 1);
    const { theta, alpha, beta, gamma } = r.absolute;
    expect(r.focusIndex).toBeCloseTo(Math.min(100, (50 * (beta + 0.5 * gamma)) / (alpha + theta + 0.001)), 9);
    expect(r.relaxationIndex).toBeCloseTo(Math.min(100, (40 * (alpha + 0.5 * theta)) / (beta + gamma + 0.001)), 9);
    expect(r.alphaBetaRatio).toBeCloseTo(alpha / beta, 12);
  });

  it('analyses several channels independently', () => {
    const [a, b] = analyzeChannels([sine(10, 256), sine(20, 256)], 256);
    expect(strongest(a.relative)).toBe('alpha');
    expect(strongest(b.relative)).toBe('beta');
  });
});
