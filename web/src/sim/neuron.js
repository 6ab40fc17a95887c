// The two-variable spiking neuron (membrane potential v, recovery u) of seven cell
// types, with drug and pathology modifiers. A neuron object is a view on one slot of a
// NeuronStore: the fields read and write the store, so a population shares one store
// and the network can step it in a tight loop.
import { NEURON_TYPES, NEURON_TYPE_KEYS, NEURON_DRUG_EFFECTS, NEURON_PATHOLOGY_FIELDS } from './neuron-data.js';
import { NeuronStore, resetSlot, advanceSlot } from './neuron-store.js';

export { NEURON_TYPES } from './neuron-data.js';

const EMPTY_TRACE = new Float32Array(0);
const DRUG_FIELDS = ['excitability', 'recovery', 'threshold'];
const PATHOLOGY_FIELDS = ['hyperexcitability', 'degeneration', 'ischemia'];

export class IzhikevichNeuron {
  /** A neuron of the given type key; with a store, it occupies slot `index` there. */
  constructor(neuronType = 'RS', store = null, index = 0) {
    const row = NEURON_TYPES[neuronType];
    if (!Object.hasOwn(NEURON_TYPES, neuronType) || !row) throw new Error(`Unknown neuron type: ${neuronType}`);
    this.store = store || new NeuronStore(1);
    this.index = index;
    this.neuronType = neuronType;
    this.spikeHistory = [];
    this.voltageTrace = EMPTY_TRACE;
    this._drug = new ModifierView(this.store, index, DRUG_DESCRIPTORS);
    this._pathology = new ModifierView(this.store, index, PATHOLOGY_DESCRIPTORS);
    const s = this.store;
    s.type[index] = NEURON_TYPE_KEYS.indexOf(neuronType);
    s.a[index] = row.a;
    s.b[index] = row.b;
    s.c[index] = row.c;
    s.d[index] = row.d;
    s.noise[index] = 0;
    resetSlot(s, index);
  }

  /** {excitability, recovery, threshold}; assigning a record copies its numeric fields. */
  get drugModifiers() {
    return this._drug;
  }
  set drugModifiers(record) {
    copyNumbers(record, this._drug, DRUG_FIELDS);
  }

  /** {hyperexcitability, degeneration, ischemia}; assigning a record copies its numeric fields. */
  get pathologyModifiers() {
    return this._pathology;
  }
  set pathologyModifiers(record) {
    copyNumbers(record, this._pathology, PATHOLOGY_FIELDS);
  }

  /** One step of dt ms with an extra input; true when the neuron fired. */
  step(dt = 1, extraInput = 0) {
    return advanceSlot(this.store, this.index, dt, extraInput);
  }

  /** Runs floor(duration / dt) steps, recording v per step; returns this run's spike times. */
  simulate(duration, dt = 1, inputFn = null) {
    const steps = dt > 0 && duration > 0 ? Math.floor(duration / dt) : 0;
    const trace = new Float32Array(Number.isFinite(steps) ? steps : 0);
    const times = [];
    const s = this.store;
    const i = this.index;
    for (let k = 0; k < trace.length; k++) {
      const t = k * dt;
      const extra = typeof inputFn === 'function' ? inputFn(t) : 0;
      const fired = advanceSlot(s, i, dt, extra);
      trace[k] = s.v[i];
      if (fired) times.push(t);
    }
    this.voltageTrace = trace;
    for (const t of times) this.spikeHistory.push(t);
    return times;
  }

  /** Sets the drug modifiers from the drug table for a dose in 0..1; unknown drugs do nothing. */
  applyDrug(drugId, dose) {
    const effects = Object.hasOwn(NEURON_DRUG_EFFECTS, drugId) ? NEURON_DRUG_EFFECTS[drugId] : null;
    if (!effects) return;
    for (const [field, [base, slope]] of Object.entries(effects)) {
      this.store[field][this.index] = base + slope * dose;
    }
  }

  /** Sets one pathology modifier ("epilepsy", "alzheimer", "stroke"); others do nothing. */
  applyPathology(kind, severity) {
    const field = Object.hasOwn(NEURON_PATHOLOGY_FIELDS, kind) ? NEURON_PATHOLOGY_FIELDS[kind] : null;
    if (field) this.store[field][this.index] = severity;
  }

  /** Back to a fresh neuron's state; noise and type parameters are kept. */
  reset() {
    resetSlot(this.store, this.index);
    this.spikeHistory = [];
    this.voltageTrace = EMPTY_TRACE;
  }

  /** A plain record of the neuron (the store itself is never serialised). */
  toJSON() {
    return {
      ...this.getState(),
      noise: this.noise,
      stdpTrace: this.stdpTrace,
      drugModifiers: { ...this.drugModifiers },
      pathologyModifiers: { ...this.pathologyModifiers },
    };
  }

  getState() {
    return {
      v: this.v,
      u: this.u,
      I: this.I,
      fireRate: this.fireRate,
      spikeCount: this.spikeCount,
      lastSpikeTime: this.lastSpikeTime,
      neuronType: this.neuronType,
    };
  }
}

// Plain numeric fields of a neuron, each backed by the store array of the same name.
for (const field of ['a', 'b', 'c', 'd', 'v', 'u', 'I', 'noise', 'lastSpikeTime', 'fireRate', 'spikeCount', 'stdpTrace']) {
  Object.defineProperty(IzhikevichNeuron.prototype, field, {
    get() { return this.store[field][this.index]; },
    set(value) { this.store[field][this.index] = value; },
    enumerable: true,
  });
}

/**
 * The drug or pathology modifier record of one neuron, read and written through the
 * store. The fields are own enumerable accessors (shared descriptors, no closures), so
 * spreading or serialising the record gives its numbers.
 */
class ModifierView {
  constructor(store, index, descriptors) {
    Object.defineProperty(this, 'store', { value: store });
    Object.defineProperty(this, 'index', { value: index });
    Object.defineProperties(this, descriptors);
  }
}

function copyNumbers(from, to, fields) {
  if (!from || typeof from !== 'object') return;
  for (const field of fields) if (typeof from[field] === 'number') to[field] = from[field];
}

function fieldDescriptors(fields) {
  const descriptors = {};
  for (const field of fields) {
    descriptors[field] = {
      get() { return this.store[field][this.index]; },
      set(value) { this.store[field][this.index] = value; },
      enumerable: true,
    };
  }
  return descriptors;
}

const DRUG_DESCRIPTORS = fieldDescriptors(DRUG_FIELDS);
const PATHOLOGY_DESCRIPTORS = fieldDescriptors(PATHOLOGY_FIELDS);

/** A new neuron of the type key (default RS); an unknown key throws. */
export function createNeuron(neuronType = 'RS') {
  return new IzhikevichNeuron(neuronType);
}

/**
 * Excitatory neurons first (70 % RS, 20 % IB, rest CH), then inhibitory ones (70 % FS,
 * rest LTS), all sharing one store.
 */
export function createNeuronPopulation(excitatoryCount = 800, inhibitoryCount = 200) {
  const total = excitatoryCount + inhibitoryCount;
  const store = new NeuronStore(total);
  const neurons = new Array(total);
  for (let n = 0; n < excitatoryCount; n++) {
    const key = n < 0.7 * excitatoryCount ? 'RS' : n < 0.9 * excitatoryCount ? 'IB' : 'CH';
    neurons[n] = new IzhikevichNeuron(key, store, n);
  }
  for (let n = 0; n < inhibitoryCount; n++) {
    const key = n < 0.7 * inhibitoryCount ? 'FS' : 'LTS';
    neurons[excitatoryCount + n] = new IzhikevichNeuron(key, store, excitatoryCount + n);
  }
  return neurons;
}
