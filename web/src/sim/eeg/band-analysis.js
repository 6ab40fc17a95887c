// Band powers of a sampled signal. The block's mean is removed, a Hann window applied
// and the magnitude spectrum taken (radix-2 FFT for power-of-two lengths, a direct
// transform otherwise), scaled so a sinusoid of amplitude A peaks at A. A band's power
// is the mean squared magnitude of its bins (0 when it has none). Empty input and a
// silent block give zeros, never NaN.
import { EEG_ANALYSIS_BANDS, BAND_NAMES } from './bands.js';

const plans = new Map();

/** Per-length tables and work buffers, built once and reused. */
function planFor(n) {
  let plan = plans.get(n);
  if (plan) return plan;
  const window = new Float64Array(n);
  let windowSum = 0;
  for (let k = 0; k < n; k++) {
    window[k] = n > 1 ? 0.5 - 0.5 * Math.cos((2 * Math.PI * k) / n) : 1;
    windowSum += window[k];
  }
  const pow2 = n >= 2 && (n & (n - 1)) === 0;
  plan = { n, window, windowSum, pow2, re: new Float64Array(n), im: new Float64Array(n), magnitudes: new Float64Array((n >> 1) + 1) };
  if (pow2) {
    plan.cos = new Float64Array(n >> 1);
    plan.sin = new Float64Array(n >> 1);
    for (let k = 0; k < n >> 1; k++) {
      plan.cos[k] = Math.cos((2 * Math.PI * k) / n);
      plan.sin[k] = -Math.sin((2 * Math.PI * k) / n);
    }
    plan.reverse = new Uint32Array(n);
    const bits = Math.log2(n);
    for (let k = 0; k < n; k++) {
      let r = 0;
      for (let bit = 0; bit < bits; bit++) r |= ((k >> bit) & 1) << (bits - 1 - bit);
      plan.reverse[k] = r;
    }
  }
  plans.set(n, plan);
  return plan;
}

function fft(plan) {
  const { n, re, im, cos, sin } = plan;
  for (let size = 2; size <= n; size <<= 1) {
    const half = size >> 1;
    const stride = n / size;
    for (let start = 0; start < n; start += size) {
      for (let k = 0; k < half; k++) {
        const wr = cos[k * stride];
        const wi = sin[k * stride];
        const i = start + k;
        const j = i + half;
        const tr = re[j] * wr - im[j] * wi;
        const ti = re[j] * wi + im[j] * wr;
        re[j] = re[i] - tr;
        im[j] = im[i] - ti;
        re[i] += tr;
        im[i] += ti;
      }
    }
  }
}

/**
 * Magnitude spectrum of the samples: bins 0..n/2, bin k at k × sampleRate / n Hz.
 * Returns a reused array (copy it to keep it).
 */
export function magnitudeSpectrum(samples) {
  const n = samples ? samples.length : 0;
  if (n === 0) return new Float64Array(0);
  const plan = planFor(n);
  let mean = 0;
  for (let k = 0; k < n; k++) mean += Number(samples[k]) || 0;
  mean /= n;
  const scale = plan.windowSum > 0 ? 2 / plan.windowSum : 0;
  const mags = plan.magnitudes;
  if (plan.pow2) {
    const { re, im, window, reverse } = plan;
    for (let k = 0; k < n; k++) {
      re[reverse[k]] = ((Number(samples[k]) || 0) - mean) * window[k];
      im[reverse[k]] = 0;
    }
    fft(plan);
    for (let k = 0; k < mags.length; k++) mags[k] = Math.hypot(re[k], im[k]) * scale;
  } else {
    const x = plan.re;
    for (let k = 0; k < n; k++) x[k] = ((Number(samples[k]) || 0) - mean) * plan.window[k];
    for (let bin = 0; bin < mags.length; bin++) {
      let sr = 0;
      let si = 0;
      const step = (2 * Math.PI * bin) / n;
      for (let k = 0; k < n; k++) {
        sr += x[k] * Math.cos(step * k);
        si -= x[k] * Math.sin(step * k);
      }
      mags[bin] = Math.hypot(sr, si) * scale;
    }
  }
  return mags;
}

/**
 * Band powers of one block: {absolute: {band: power}, relative: {band: share}, total}.
 * Relative powers sum to 1 unless the total is 0 (then all are 0).
 */
export function computeBandPowers(samples, sampleRate = 256, bands = EEG_ANALYSIS_BANDS) {
  const absolute = {};
  const relative = {};
  const mags = magnitudeSpectrum(samples);
  const n = samples ? samples.length : 0;
  let total = 0;
  for (const name of BAND_NAMES) {
    const band = bands[name];
    let sum = 0;
    let count = 0;
    if (n > 0 && sampleRate > 0) {
      for (let k = 0; k < mags.length; k++) {
        const f = (k * sampleRate) / n;
        if (f >= band.min && f < band.max) {
          sum += mags[k] * mags[k];
          count++;
        }
      }
    }
    absolute[name] = count > 0 ? sum / count : 0;
    total += absolute[name];
  }
  for (const name of BAND_NAMES) relative[name] = total > 0 ? absolute[name] / total : 0;
  return { absolute, relative, total };
}

/** Band powers of several channels of equal rate. */
export function analyzeChannels(channels, sampleRate = 256, bands = EEG_ANALYSIS_BANDS) {
  return (channels || []).map((data) => computeBandPowers(data, sampleRate, bands));
}

/**
 * The device band-power record of one block: relative powers per band, `absolute`,
 * `total`, `alphaBetaRatio`, `focusIndex`, `relaxationIndex` (0..100), `timestamp`.
 */
export function bandPowerRecord(samples, sampleRate, timestamp) {
  const { absolute, relative, total } = computeBandPowers(samples, sampleRate);
  const { theta, alpha, beta, gamma } = absolute;
  return {
    ...relative,
    absolute,
    total,
    alphaBetaRatio: beta > 0 ? alpha / beta : 0,
    focusIndex: clamp((50 * (beta + 0.5 * gamma)) / (alpha + theta + 0.001), 0, 100),
    relaxationIndex: clamp((40 * (alpha + 0.5 * theta)) / (beta + gamma + 0.001), 0, 100),
    timestamp,
  };
}

/** The record before any analysis: everything 0. */
export function emptyBandPowerRecord() {
  const zeros = () => Object.fromEntries(BAND_NAMES.map((b) => [b, 0]));
  return { ...zeros(), absolute: zeros(), total: 0, alphaBetaRatio: 0, focusIndex: 0, relaxationIndex: 0, timestamp: 0 };
}

function clamp(x, lo, hi) {
  return x < lo ? lo : x > hi ? hi : x;
}
