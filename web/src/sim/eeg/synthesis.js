// The panel simulator's signal model: per channel a sum of the five band rhythms (the
// profile's dominant band doubled, alpha reduced on F3 by the profile's asymmetry), a
// slow background, epileptiform spike-and-wave complexes and a little white noise; and
// the smoothed band levels. Pure functions of time and the random source.
import { random } from '../../lib/clock.js';
import { EEG_SIM_BANDS, BAND_NAMES } from './bands.js';

const TWO_PI = 2 * Math.PI;

/** Slow background activity B(t, p). */
export function background(t, p) {
  return (
    0.3 * Math.sin(0.7 * t + p) +
    0.2 * Math.sin(1.3 * t + 1.7 * p) +
    0.15 * Math.sin(2.7 * t + 0.3 * p) +
    0.1 * Math.sin(5.1 * t + 2.1 * p) +
    0.05 * Math.sin(11.3 * t + 0.7 * p)
  );
}

/** Spike-and-wave complex S(t, rate): a sharp spike (when a draw allows) then a slow wave. */
export function spikeWave(t, rate) {
  if (!(rate > 0)) return 0;
  const period = 1 / (2 * rate + 0.1);
  const a = (t % period) / period;
  if (a < 0.05) return random() > 0.7 ? 3 * Math.exp((-3 * a) / 0.05) : 0;
  if (a < 0.15) return -0.8 * Math.sin((Math.PI * (a - 0.05)) / 0.1);
  return 0;
}

/** Amplitude of a band on a channel under a profile. */
export function bandAmplitude(band, channelName, profile) {
  let amp = EEG_SIM_BANDS[band].amp;
  if (band === profile.dominantBand) amp *= 2;
  if (band === 'alpha' && channelName === 'F3' && profile.alphaAsymmetry > 0) amp *= 1 - profile.alphaAsymmetry;
  return amp;
}

/** One sample of a channel {name, offset} at simulated time t (s). */
export function synthSample(channel, t, profile) {
  const phase = channel.offset * Math.PI + 0.3 * channel.name.charCodeAt(1);
  let s = 0;
  for (const band of BAND_NAMES) {
    const f = EEG_SIM_BANDS[band].freq + (random() - 0.5) * 0.5;
    s += bandAmplitude(band, channel.name, profile) * Math.sin(TWO_PI * f * t + phase);
  }
  s += profile.noise * background(t, channel.offset * 100);
  s += spikeWave(t + channel.offset, profile.spikeRate);
  s += (random() - 0.5) * 0.05;
  return s;
}

/** Moves each band level 10 % of the way to its noisy target (base, doubled when dominant). */
export function stepBandLevels(levels, profile) {
  BAND_NAMES.forEach((band, i) => {
    const base = EEG_SIM_BANDS[band].amp * (band === profile.dominantBand ? 2 : 1);
    const target = base + (random() - 0.5) * 0.2;
    levels[i] += 0.1 * (target - levels[i]);
  });
  return levels;
}
