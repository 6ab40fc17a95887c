// The recurrent spiking network: N neurons (excitatory first) with random synapses,
// stepped in fixed steps, with trace-driven plasticity on excitatory synapses and the
// population measures the rest of the page reads (rates, synchrony, LFP, raster).
// Neuron state lives in one shared store and synapses in flat typed tables; the step
// walks them directly. Callers still see neuron objects and synapse records.
import { random } from '../lib/clock.js';
import { createNeuronPopulation } from './neuron.js';
import { NeuronStore, SPIKE_THRESHOLD } from './neuron-store.js';
import { buildRandomSynapses, synapsesFromRecords } from './synapses.js';
import { applyPlasticity } from './plasticity.js';
import { NumberRing, SpikeRing } from './rings.js';
import { InjectionSet } from './injections.js';
import {
  SNN_DEFAULT_CONFIG, MAX_RASTER_POINTS, LFP_MAX_LEN, RATE_MAX_LEN, RATE_BIN_SIZE, initialStats,
} from './network-config.js';

export { SNN_DEFAULT_CONFIG } from './network-config.js';

// How often the mean |weight| kept up to date by plasticity is recomputed exactly.
const WEIGHT_RESYNC_STEPS = 1000;
const FLAG_POOL_BYTES = 65536;

export class SpikingNetwork {
  constructor(config = {}) {
    this.config = mergeConfig(SNN_DEFAULT_CONFIG, config);
    this.neurons = [];
    this.weights = new Float64Array(0);
    this.time = 0;
    this.stats = initialStats();
    this.maxRasterPoints = MAX_RASTER_POINTS;
    this.rateBinSize = RATE_BIN_SIZE;
    this.lfpMaxLen = LFP_MAX_LEN;
    this.currentBinSpikes = 0;
    this._raster = new SpikeRing(MAX_RASTER_POINTS);
    this._lfp = new NumberRing(LFP_MAX_LEN);
    this._rate = new NumberRing(RATE_MAX_LEN);
    this._synapses = null;
    this._records = null;
    this._adjacency = null;
    this._setNeurons([]);
  }

  /** Builds the neurons and random synapses; returns the network. */
  init() {
    const n = Math.max(0, Math.floor(this.config.neuronCount) || 0);
    const e = Math.floor(n * this.config.excRatio);
    this._setNeurons(createNeuronPopulation(e, n - e));
    const { table, weights } = buildRandomSynapses(this.config, n, e);
    this._setSynapses(table, weights, null);
    this._applyNoiseLevel();
    return this;
  }

  /** Synapse records {pre, post, excitatory}, in synapse order. */
  get connections() {
    if (!this._records) this._records = this._synapses ? this._synapses.toRecords() : [];
    return this._records;
  }

  /** Per neuron, its incoming synapses {preIdx, weightIdx, excitatory}. */
  get postSynaptic() {
    return this._adjacencyLists().postSynaptic;
  }

  /** Per neuron, its outgoing synapses {postIdx, weightIdx, excitatory}. */
  get preSynaptic() {
    return this._adjacencyLists().preSynaptic;
  }

  get rasterData() {
    return this._raster.toArray();
  }

  get lfpBuffer() {
    return this._lfp.toArray();
  }

  get populationRate() {
    return this._rate.toArray();
  }

  /** Spike flags of the previous step (one per neuron). */
  get lastSpikes() {
    const flags = new Uint8Array(this.neurons.length);
    for (let k = 0; k < this._prevCount; k++) flags[this._prevFired[k]] = 1;
    return flags;
  }

  /** One step of config.dt ms → {spikes, spikeCount, excSpikeCount, inhSpikeCount}. */
  step() {
    const n = this.neurons.length;
    const dt = this.config.dt;
    // An injection acts on every step that begins before its end: `duration` ms of
    // one-millisecond steps, and a one-step injection really gets its step.
    this._injections.expire(this.time, this._external);
    this.time += dt;
    const time = this.time;

    // Synaptic input of the previous step's spikes, pushed along outgoing synapses.
    // Spikers are visited in index order, so each input sums in synapse order.
    const input = this._input;
    input.fill(0);
    const w = this.weights;
    const syn = this._synapses;
    const outStart = syn.outStart;
    const outSyn = syn.outSyn;
    const outPost = syn.outPost;
    const prev = this._prevFired;
    const count = this._prevCount;
    if (syn.outInOrder) {
      for (let f = 0; f < count; f++) {
        const q = prev[f];
        for (let k = outStart[q], end = outStart[q + 1]; k < end; k++) input[outPost[k]] += w[k];
      }
    } else {
      for (let f = 0; f < count; f++) {
        const q = prev[f];
        for (let k = outStart[q], end = outStart[q + 1]; k < end; k++) input[outPost[k]] += w[outSyn[k]];
      }
    }

    const s = this._store;
    const { a, b, c, d, v, u, I, noise, excitability, recovery, threshold } = s;
    const { lastSpikeTime, fireRate, spikeCount, stdpTrace, hyperexcitability, degeneration, ischemia } = s;
    const external = this._external;
    const e = this._excCount;
    const stdp = this.config.stdpEnabled;
    const next = this._nextFired;
    const flags = this._flagArray(n);
    const h = dt / 2;
    const rateOnSpike = dt > 0 ? 0.01 * (1 / dt) : 0;
    let fired = 0;
    let excFired = 0;
    let vSum = 0;

    for (let i = 0; i < n; i++) {
      // The neuron's own step (neuron-store.js advanceSlot), inline.
      I[i] = input[i] + external[i];
      const J = (I[i] + noise[i] * (random() - 0.5) * 10) * excitability[i];
      const ai = a[i];
      const bi = b[i];
      const rec = recovery[i];
      let vi = v[i];
      let ui = u[i];
      const dv1 = h * (0.04 * vi * vi + 5 * vi + 140 - ui + J);
      const du1 = h * ai * (bi * vi - ui) * rec;
      const v1 = vi + dv1;
      const u1 = ui + du1;
      const dv2 = h * (0.04 * v1 * v1 + 5 * v1 + 140 - u1 + J);
      const du2 = h * ai * (bi * v1 - u1) * rec;
      vi = vi + dv1 + dv2;
      ui = ui + du1 + du2;
      if (hyperexcitability[i] > 0) vi += 0.5 * hyperexcitability[i];
      if (degeneration[i] > 0) I[i] *= 1 - 0.01 * degeneration[i];
      if (ischemia[i] > 0) vi -= 0.1 * ischemia[i];
      const spiked = vi >= SPIKE_THRESHOLD + threshold[i];
      if (spiked) {
        vi = c[i];
        ui += d[i];
        spikeCount[i] += 1;
        lastSpikeTime[i] = 0;
        stdpTrace[i] = 1;
      }
      v[i] = vi;
      u[i] = ui;
      lastSpikeTime[i] += dt;
      stdpTrace[i] *= 0.95;
      fireRate[i] = 0.99 * fireRate[i] + (spiked ? rateOnSpike : 0);

      if (spiked) {
        flags[i] = 1;
        next[fired++] = i;
        if (i < e) excFired++;
        this._raster.push(time, i);
        if (stdp) this._weightAbsSum += applyPlasticity(this, i);
      }
      vSum += vi;
    }

    this._prevFired = next;
    this._nextFired = prev;
    this._prevCount = fired;
    this._updateStats(fired, excFired, vSum, n, dt, time);
    return { spikes: flags, spikeCount: fired, excSpikeCount: excFired, inhSpikeCount: fired - excFired };
  }

  /** floor(duration / dt) steps. */
  run(duration) {
    const dt = this.config.dt;
    const steps = dt > 0 && duration > 0 ? Math.floor(duration / dt) : 0;
    for (let k = 0; k < steps; k++) this.step();
  }

  /** Extra input to one neuron on the steps that begin within the next `duration` ms. */
  injectCurrent(index, amount, duration = 100) {
    if (!Number.isInteger(index) || index < 0 || index >= this.neurons.length) return;
    this._injections.addSingle(index, amount, this.time + duration, this._external);
  }

  /**
   * Drives neurons [start, end) (below N) with an extra input for a window of
   * `duration` ms (100 by default, like injectCurrent). The input is added after the
   * synaptic sum on every step of the window, so it acts instead of being overwritten.
   */
  injectToRegion(start, end, amount, duration = 100) {
    const from = Math.max(0, Math.floor(Number(start) || 0));
    const to = Math.min(this.neurons.length, Math.floor(Number(end)));
    if (!(to > from) || !Number.isFinite(amount)) return;
    this._injections.addRegion(from, to, amount, this.time + duration, this._external);
  }

  applyDrug(drugId, dose) {
    for (const neuron of this.neurons) neuron.applyDrug(drugId, dose);
  }

  /** Pathology on neurons [start, end); an end below 0 means N. */
  applyPathology(kind, severity, start = 0, end = -1) {
    const n = this.neurons.length;
    const stop = end < 0 ? n : Math.min(end, n);
    for (let i = Math.max(0, start); i < stop; i++) this.neurons[i].applyPathology(kind, severity);
  }

  getStats() {
    return {
      ...this.stats,
      time: this.time,
      neuronCount: this.neurons.length,
      synapseCount: this._synapses ? this._synapses.count : 0,
    };
  }

  getLFP() {
    return this._lfp.toArray();
  }

  getRaster() {
    return this._raster.toArray();
  }

  getPopulationRate() {
    return this._rate.toArray();
  }

  getNeuronTrace(index) {
    const neuron = Number.isInteger(index) ? this.neurons[index] : undefined;
    return neuron ? neuron.voltageTrace : [];
  }

  /** {config, weights (plain list), connections, time, stats}. */
  serialize() {
    return {
      config: mergeConfig(this.config, {}),
      weights: Array.from(this.weights),
      connections: this.connections.map((r) => ({ pre: r.pre, post: r.post, excitatory: r.excitatory })),
      time: this.time,
      stats: { ...this.stats },
    };
  }

  /**
   * Rebuilds from a serialized form: configuration merged, fresh neurons, and the stored
   * synapses with their weights (as 32-bit floats), time and statistics. A snapshot
   * without matching weight and connection lists gets fresh random synapses, so the
   * network can always step.
   */
  restoreFrom(snapshot) {
    if (!snapshot || typeof snapshot !== 'object') return this;
    if (snapshot.config && typeof snapshot.config === 'object') {
      this.config = mergeConfig(this.config, snapshot.config);
    }
    const n = Math.max(0, Math.floor(this.config.neuronCount) || 0);
    const e = Math.floor(n * this.config.excRatio);
    this._setNeurons(createNeuronPopulation(e, n - e));
    const { weights, connections } = snapshot;
    if (isList(weights) && Array.isArray(connections) && weights.length === connections.length) {
      this._setSynapses(synapsesFromRecords(connections, n), Float32Array.from(weights, Number), connections);
      this.time = Number.isFinite(snapshot.time) ? snapshot.time : 0;
      if (snapshot.stats && typeof snapshot.stats === 'object') Object.assign(this.stats, snapshot.stats);
    } else {
      const { table, weights: fresh } = buildRandomSynapses(this.config, n, e);
      this._setSynapses(table, fresh, null);
    }
    this._applyNoiseLevel();
    return this;
  }

  /** Time 0, neurons reset, rings emptied, statistics initial; synapses and weights kept. */
  reset() {
    this.time = 0;
    for (const neuron of this.neurons) neuron.reset();
    this._raster.clear();
    this._lfp.clear();
    this._rate.clear();
    this.stats = initialStats();
    this.currentBinSpikes = 0;
    this._prevCount = 0;
    this._injections.clear(this._external);
    this._resyncWeightSum();
  }

  /** Nothing is held outside the object; pending injections are dropped. */
  destroy() {
    this._injections.clear(this._external);
    this._prevCount = 0;
  }

  // --- internals -------------------------------------------------------------------

  // Each step hands out a fresh flag array. Carving them from a shared 64 KiB buffer
  // spares one backing-store allocation per step (16 per frame); a buffer is dropped
  // once full and freed when no returned flags refer to it any more.
  _flagArray(n) {
    if (this._flagOffset + n > this._flagPool.byteLength) {
      this._flagPool = new ArrayBuffer(Math.max(FLAG_POOL_BYTES, n));
      this._flagOffset = 0;
    }
    const flags = new Uint8Array(this._flagPool, this._flagOffset, n);
    this._flagOffset += n;
    return flags;
  }

  _setNeurons(neurons) {
    this._flagPool = new ArrayBuffer(0);
    this._flagOffset = 0;
    this.neurons = neurons;
    const n = neurons.length;
    this._store = n ? neurons[0].store : new NeuronStore(0);
    this._excCount = Math.floor(n * this.config.excRatio);
    this._input = new Float64Array(n);
    this._external = new Float64Array(n);
    this._prevFired = new Int32Array(n);
    this._nextFired = new Int32Array(n);
    this._prevCount = 0;
    this._injections = new InjectionSet();
  }

  _setSynapses(table, weights, records) {
    this._synapses = table;
    this.weights = weights;
    this._records = records;
    this._adjacency = null;
    this._resyncWeightSum();
  }

  _applyNoiseLevel() {
    const level = this.config.noiseLevel;
    for (const neuron of this.neurons) neuron.noise = level;
  }

  _resyncWeightSum() {
    let sum = 0;
    const w = this.weights;
    for (let k = 0; k < w.length; k++) sum += Math.abs(w[k]);
    this._weightAbsSum = sum;
    this._stepsSinceResync = 0;
  }

  _updateStats(fired, excFired, vSum, n, dt, time) {
    const st = this.stats;
    const perSecond = dt > 0 ? 1000 / dt : 0;
    st.totalSpikes += fired;
    st.excSpikeRate = 0.95 * st.excSpikeRate + 0.05 * excFired * perSecond;
    st.inhSpikeRate = 0.95 * st.inhSpikeRate + 0.05 * (fired - excFired) * perSecond;
    st.spikeRate = st.excSpikeRate + st.inhSpikeRate;
    st.avgMembranePotential = n > 0 ? vSum / n : st.avgMembranePotential;
    st.simulationTime = time;
    if (++this._stepsSinceResync >= WEIGHT_RESYNC_STEPS) this._resyncWeightSum();
    const m = this.weights.length;
    st.avgWeight = m > 0 ? this._weightAbsSum / m : 0;
    st.synchronyIndex = n > 0 ? fired / n : 0;
    this._lfp.push(st.avgMembranePotential);

    this.currentBinSpikes += fired;
    const bins = time / this.rateBinSize;
    if (Math.abs(bins - Math.round(bins)) < 1e-9) {
      this._rate.push(n > 0 ? this.currentBinSpikes / ((n * this.rateBinSize) / 1000) : 0);
      this.currentBinSpikes = 0;
    }
  }

  _adjacencyLists() {
    if (this._adjacency) return this._adjacency;
    const n = this.neurons.length;
    const postSynaptic = Array.from({ length: n }, () => []);
    const preSynaptic = Array.from({ length: n }, () => []);
    const t = this._synapses;
    if (t) {
      for (let s = 0; s < t.count; s++) {
        const pre = t.pre[s];
        const post = t.post[s];
        if (pre >= n || post >= n) continue;
        const excitatory = t.excitatory[s] === 1;
        postSynaptic[post].push({ preIdx: pre, weightIdx: s, excitatory });
        preSynaptic[pre].push({ postIdx: post, weightIdx: s, excitatory });
      }
    }
    this._adjacency = { postSynaptic, preSynaptic };
    return this._adjacency;
  }
}

function mergeConfig(base, overrides) {
  const merged = { ...base, ...overrides };
  const range = Array.isArray(merged.weightRange) ? merged.weightRange : SNN_DEFAULT_CONFIG.weightRange;
  merged.weightRange = [range[0], range[1]];
  return merged;
}

function isList(value) {
  return Array.isArray(value) || ArrayBuffer.isView(value);
}

let currentNetwork = null;

/** Constructs and initialises a network, which becomes the module's current network. */
export function createSpikingNetwork(config = {}) {
  currentNetwork = new SpikingNetwork(config).init();
  return currentNetwork;
}

/** The last network made by createSpikingNetwork (or null). */
export function getCurrentNetwork() {
  return currentNetwork;
}
