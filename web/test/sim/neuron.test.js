import { describe, it, expect } from 'vitest';
import { createNeuron, createNeuronPopulation, NEURON_TYPES } from '../../src/sim/neuron.js';
import { seedRandom } from '../../src/lib/clock.js';

// Independent reference: forward integration written straight from the model's
// documented equations (two half-steps, pathology terms, spike test), noise-free.
function referenceRun(params, { steps, dt = 1, input = () => 0, mods = {} }) {
  const { a, b, c, d } = params;
  const excitability = mods.excitability ?? 1;
  const recovery = mods.recovery ?? 1;
  const threshold = 30 + (mods.threshold ?? 0);
  const hyper = mods.hyperexcitability ?? 0;
  const ischemia = mods.ischemia ?? 0;
  let v = -65;
  let u = b * v;
  const spikes = [];
  for (let k = 0; k < steps; k++) {
    const J = input(k * dt) * excitability;
    const h = dt / 2;
    const f = (vv, uu) => 0.04 * vv * vv + 5 * vv + 140 - uu + J;
    const g = (vv, uu) => a * (b * vv - uu) * recovery;
    const dv1 = h * f(v, u);
    const du1 = h * g(v, u);
    const dv2 = h * f(v + dv1, u + du1);
    const du2 = h * g(v + dv1, u + du1);
    v = v + dv1 + dv2;
    u = u + du1 + du2;
    if (hyper > 0) v += 0.5 * hyper;
    if (ischemia > 0) v -= 0.1 * ischemia;
    if (v >= threshold) {
      v = c;
      u += d;
      spikes.push(k * dt);
    }
  }
  return { spikes, v, u };
}

function quietNeuron(type) {
  const n = createNeuron(type);
  n.noise = 0;
  n.v = -65;
  n.u = n.b * -65;
  return n;
}

describe('single neuron under constant current', () => {
  it.each(Object.keys(NEURON_TYPES))('a %s neuron driven by 10 fires at the reference spike times', (type) => {
    const n = quietNeuron(type);
    const times = n.simulate(500, 1, () => 10);
    const ref = referenceRun(NEURON_TYPES[type], { steps: 500, input: () => 10 });
    expect(times).toEqual(ref.spikes);
    expect(n.v).toBeCloseTo(ref.v, 9);
    expect(n.u).toBeCloseTo(ref.u, 9);
  });

  it('an RS neuron adapts (its intervals lengthen) while an FS neuron fires several times faster', () => {
    const rs = quietNeuron('RS').simulate(1000, 1, () => 10);
    const fs = quietNeuron('FS').simulate(1000, 1, () => 10);
    const intervals = (t) => t.slice(1).map((x, k) => x - t[k]);
    const rsIsi = intervals(rs);
    expect(rsIsi[rsIsi.length - 1]).toBeGreaterThan(rsIsi[0]);
    expect(Math.max(...intervals(fs))).toBeLessThan(Math.min(...rsIsi.slice(1)) / 3);
  });

  it.each([
    ['RS', 0.5, 4],
    ['FS', 0.25, 6],
    ['CH', 0.1, 14],
  ])('a %s neuron with dt %s matches the reference with input %s', (type, dt, input) => {
    const n = quietNeuron(type);
    const times = n.simulate(300, dt, () => input);
    const ref = referenceRun(NEURON_TYPES[type], { steps: Math.floor(300 / dt), dt, input: () => input });
    expect(times).toEqual(ref.spikes);
  });

  it('with no noise and no input an RS neuron never fires', () => {
    expect(quietNeuron('RS').simulate(1000)).toEqual([]);
  });

  it('a spike resets v to c, raises u by d, and leaves lastSpikeTime at dt and the trace at 0.95', () => {
    const n = quietNeuron('RS');
    for (let k = 0; k < 1000; k++) {
      const { v, u } = n;
      const J = 10;
      const dv1 = 0.5 * (0.04 * v * v + 5 * v + 140 - u + J);
      const du1 = 0.5 * 0.02 * (0.2 * v - u);
      const v1 = v + dv1;
      const u1 = u + du1;
      const uAfter = u + du1 + 0.5 * 0.02 * (0.2 * v1 - u1);
      if (n.step(1, 10)) {
        expect(n.v).toBe(-65);
        expect(n.u - uAfter).toBeCloseTo(8, 12);
        expect(n.lastSpikeTime).toBe(1);
        expect(n.stdpTrace).toBeCloseTo(0.95, 15);
        expect(n.spikeCount).toBe(1);
        return;
      }
    }
    throw new Error('the neuron never fired');
  });
});

describe('drug and pathology modifiers', () => {
  it.each([
    ['caffeine', 0.5, { excitability: 1.15, recovery: 1.05, threshold: 0 }],
    ['alcohol', 0.5, { excitability: 0.8, recovery: 0.9, threshold: 0 }],
    ['benzodiazepine', 0.5, { excitability: 0.75, recovery: 1.15, threshold: 0 }],
    ['amphetamine', 1, { excitability: 1.6, recovery: 1, threshold: -5 }],
    ['ssri', 1, { excitability: 1.1, recovery: 1, threshold: 0 }],
    ['anesthetic', 1, { excitability: 0.3, recovery: 1, threshold: 10 }],
    ['unknown-drug', 1, { excitability: 1, recovery: 1, threshold: 0 }],
  ])('%s at dose %s sets the modifiers from the drug table', (drug, dose, expected) => {
    const n = createNeuron('RS');
    n.applyDrug(drug, dose);
    for (const [field, value] of Object.entries(expected)) expect(n.drugModifiers[field]).toBeCloseTo(value, 12);
  });

  it('caffeine given after amphetamine keeps the lowered threshold', () => {
    const n = createNeuron('RS');
    n.applyDrug('amphetamine', 1);
    n.applyDrug('caffeine', 1);
    expect(n.drugModifiers).toMatchObject({ threshold: -5 });
    expect(n.drugModifiers.excitability).toBeCloseTo(1.3, 12);
  });

  it.each([
    ['amphetamine', 1, { drug: true }],
    ['anesthetic', 1, { drug: true }],
    ['caffeine', 0.8, { drug: true }],
    ['epilepsy', 0.6, { pathology: 'hyperexcitability' }],
    ['stroke', 1, { pathology: 'ischemia' }],
  ])('an RS neuron under %s %s fires at the times the modified equations give', (kind, amount, how) => {
    const n = quietNeuron('RS');
    if (how.drug) n.applyDrug(kind, amount);
    else n.applyPathology(kind, amount);
    const mods = how.drug ? { ...n.drugModifiers } : { [how.pathology]: amount };
    const times = n.simulate(400, 1, () => 6);
    expect(times).toEqual(referenceRun(NEURON_TYPES.RS, { steps: 400, input: () => 6, mods }).spikes);
  });

  it('an anaesthetic at full dose silences a neuron that fires without it', () => {
    expect(quietNeuron('RS').simulate(500, 1, () => 5).length).toBeGreaterThan(0);
    const n = quietNeuron('RS');
    n.applyDrug('anesthetic', 1);
    expect(n.simulate(500, 1, () => 5)).toEqual([]);
  });

  it.each([
    ['epilepsy', 'hyperexcitability'],
    ['alzheimer', 'degeneration'],
    ['stroke', 'ischemia'],
  ])('pathology %s sets %s and nothing else', (kind, field) => {
    const n = createNeuron('FS');
    n.applyPathology(kind, 0.7);
    n.applyPathology('unknown', 1);
    expect({ ...n.pathologyModifiers }).toEqual({
      hyperexcitability: 0, degeneration: 0, ischemia: 0, [field]: 0.7,
    });
  });

  it('degeneration shrinks the stored input a little every step', () => {
    const n = quietNeuron('RS');
    n.applyPathology('alzheimer', 1);
    n.I = 10;
    n.step(1, 0);
    n.step(1, 0);
    expect(n.I).toBeCloseTo(10 * 0.99 * 0.99, 12);
  });
});

describe('runs, state and reset', () => {
  it('simulate over 100 ms at dt 0.5 records 200 potentials and spike times on the 0.5 grid', () => {
    const restore = seedRandom(7);
    const n = createNeuron('CH');
    n.noise = 2;
    const times = n.simulate(100, 0.5, () => 12);
    restore();
    expect(n.voltageTrace).toBeInstanceOf(Float32Array);
    expect(n.voltageTrace.length).toBe(200);
    expect(times.length).toBeGreaterThan(0);
    for (const t of times) expect(Number.isInteger(t / 0.5)).toBe(true);
    expect(n.spikeHistory).toEqual(times);
    n.simulate(10, 1);
    expect(n.spikeHistory.slice(0, times.length)).toEqual(times);
  });

  it('simulate with a zero or negative step runs nothing instead of looping forever', () => {
    const n = createNeuron('RS');
    expect(n.simulate(100, 0)).toEqual([]);
    expect(n.simulate(100, -1)).toEqual([]);
    expect(n.voltageTrace.length).toBe(0);
  });

  it('a fresh neuron starts between -65 and -60 mV with u = b·v and the neutral modifiers', () => {
    const restore = seedRandom(3);
    const neurons = Array.from({ length: 50 }, () => createNeuron('LTS'));
    restore();
    for (const n of neurons) {
      expect(n.v).toBeGreaterThanOrEqual(-65);
      expect(n.v).toBeLessThan(-60);
      expect(n.u).toBe(0.25 * n.v);
      expect(n.getState()).toMatchObject({ I: 0, fireRate: 0, spikeCount: 0, lastSpikeTime: -1000, neuronType: 'LTS' });
      expect({ ...n.drugModifiers }).toEqual({ excitability: 1, recovery: 1, threshold: 0 });
    }
  });

  it('reset returns a used neuron to a fresh state but keeps its noise and type', () => {
    const n = createNeuron('IB');
    n.noise = 3;
    n.applyDrug('caffeine', 1);
    n.applyPathology('stroke', 1);
    n.simulate(200, 1, () => 15);
    n.reset();
    expect(n.getState()).toMatchObject({ I: 0, fireRate: 0, spikeCount: 0, lastSpikeTime: -1000, neuronType: 'IB' });
    expect(n.spikeHistory).toEqual([]);
    expect(n.voltageTrace.length).toBe(0);
    expect(n.stdpTrace).toBe(0);
    expect(n.noise).toBe(3);
    expect([n.a, n.b, n.c, n.d]).toEqual([0.02, 0.2, -55, 4]);
    expect({ ...n.drugModifiers, ...n.pathologyModifiers }).toEqual({
      excitability: 1, recovery: 1, threshold: 0, hyperexcitability: 0, degeneration: 0, ischemia: 0,
    });
  });
});

describe('creation', () => {
  it.each(['XX', '', 'toString', 'rs'])('createNeuron with the key "%s" throws naming that key', (key) => {
    expect(() => createNeuron(key)).toThrow(new Error(`Unknown neuron type: ${key}`));
  });

  it('createNeuron defaults to RS', () => {
    expect(createNeuron().neuronType).toBe('RS');
  });

  it.each([
    [10, 10, ['RS', 7, 'IB', 2, 'CH', 1, 'FS', 7, 'LTS', 3]],
    [800, 200, ['RS', 560, 'IB', 160, 'CH', 80, 'FS', 140, 'LTS', 60]],
  ])('a population of %i excitatory and %i inhibitory neurons has the type runs in order', (exc, inh, runs) => {
    const types = createNeuronPopulation(exc, inh).map((n) => n.neuronType);
    const expected = [];
    for (let k = 0; k < runs.length; k += 2) for (let j = 0; j < runs[k + 1]; j++) expected.push(runs[k]);
    expect(types).toEqual(expected);
  });

  it('neurons of one population are independent although they share storage', () => {
    const [first, second] = createNeuronPopulation(2, 0);
    first.v = 12;
    first.drugModifiers.excitability = 2;
    first.pathologyModifiers = { ischemia: 0.4 };
    expect(second.v).not.toBe(12);
    expect(second.drugModifiers.excitability).toBe(1);
    expect(first.pathologyModifiers.ischemia).toBe(0.4);
    expect(second.pathologyModifiers.ischemia).toBe(0);
  });
});
