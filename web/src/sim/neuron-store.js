// Neuron state kept as a structure of arrays: one typed array per field, one slot per
// neuron. A lone neuron owns a store of one slot; a population shares one store, so the
// network's hot loop runs over contiguous arrays while callers keep neuron objects.
import { random } from '../lib/clock.js';

export const SPIKE_THRESHOLD = 30;

export class NeuronStore {
  constructor(size) {
    this.size = size;
    this.type = new Uint8Array(size);
    for (const field of STORE_FIELDS) this[field] = new Float64Array(size);
  }
}

// Model parameters, state, modifiers and bookkeeping, all double precision.
const STORE_FIELDS = [
  'a', 'b', 'c', 'd',
  'v', 'u', 'I', 'noise',
  'lastSpikeTime', 'fireRate', 'spikeCount', 'stdpTrace',
  'excitability', 'recovery', 'threshold',
  'hyperexcitability', 'degeneration', 'ischemia',
];

/** Puts slot i into the state of a fresh neuron (noise and parameters untouched). */
export function resetSlot(s, i) {
  const v = -65 + random() * 5;
  s.v[i] = v;
  s.u[i] = s.b[i] * v;
  s.I[i] = 0;
  s.lastSpikeTime[i] = -1000;
  s.fireRate[i] = 0;
  s.spikeCount[i] = 0;
  s.stdpTrace[i] = 0;
  s.excitability[i] = 1;
  s.recovery[i] = 1;
  s.threshold[i] = 0;
  s.hyperexcitability[i] = 0;
  s.degeneration[i] = 0;
  s.ischemia[i] = 0;
}

/**
 * One integration step of slot i: noise, two half-steps, pathology terms, spike test
 * and bookkeeping, in that order. Returns true when the neuron fired. The network's
 * loop repeats this arithmetic inline; a test holds the two equal.
 */
export function advanceSlot(s, i, dt, extraInput) {
  const noiseCurrent = s.noise[i] * (random() - 0.5) * 10;
  const J = (s.I[i] + extraInput + noiseCurrent) * s.excitability[i];
  const h = dt / 2;
  const a = s.a[i];
  const b = s.b[i];
  const rec = s.recovery[i];
  let v = s.v[i];
  let u = s.u[i];
  const dv1 = h * (0.04 * v * v + 5 * v + 140 - u + J);
  const du1 = h * a * (b * v - u) * rec;
  const v1 = v + dv1;
  const u1 = u + du1;
  const dv2 = h * (0.04 * v1 * v1 + 5 * v1 + 140 - u1 + J);
  const du2 = h * a * (b * v1 - u1) * rec;
  v = v + dv1 + dv2;
  u = u + du1 + du2;

  const hyper = s.hyperexcitability[i];
  if (hyper > 0) v += 0.5 * hyper;
  const degeneration = s.degeneration[i];
  if (degeneration > 0) s.I[i] *= 1 - 0.01 * degeneration;
  const ischemia = s.ischemia[i];
  if (ischemia > 0) v -= 0.1 * ischemia;

  const fired = v >= SPIKE_THRESHOLD + s.threshold[i];
  if (fired) {
    v = s.c[i];
    u += s.d[i];
    s.spikeCount[i] += 1;
    s.lastSpikeTime[i] = 0;
    s.stdpTrace[i] = 1;
  }
  s.v[i] = v;
  s.u[i] = u;
  s.lastSpikeTime[i] += dt;
  s.stdpTrace[i] *= 0.95;
  s.fireRate[i] = 0.99 * s.fireRate[i] + 0.01 * (fired && dt > 0 ? 1 / dt : 0);
  return fired;
}
