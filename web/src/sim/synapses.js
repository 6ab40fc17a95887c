// Synapses of the spiking network as flat typed arrays: one entry per synapse
// (pre, post, excitatory) in synapse order, plus two compressed adjacency tables built
// once — outgoing synapses by presynaptic neuron (for pushing spikes and depression)
// and excitatory incoming synapses by postsynaptic neuron (for potentiation).
import { random } from '../lib/clock.js';

export class SynapseTable {
  constructor(pre, post, excitatory, neuronCount) {
    this.count = pre.length;
    this.pre = pre;
    this.post = post;
    this.excitatory = excitatory;
    const n = neuronCount;
    const m = this.count;

    // Outgoing: counting sort by pre keeps synapse order inside each neuron's list.
    this.outStart = new Int32Array(n + 1);
    for (let s = 0; s < m; s++) if (pre[s] < n) this.outStart[pre[s] + 1]++;
    for (let i = 0; i < n; i++) this.outStart[i + 1] += this.outStart[i];
    this.outSyn = new Int32Array(this.outStart[n]);
    this.outPost = new Int32Array(this.outStart[n]);
    const fill = this.outStart.slice(0, n);
    for (let s = 0; s < m; s++) {
      const p = pre[s];
      if (p >= n || post[s] >= n) continue;
      const k = fill[p]++;
      this.outSyn[k] = s;
      this.outPost[k] = post[s];
    }

    // Shapes the plasticity rule can take shortcuts on: synapses already in
    // presynaptic order (weight index = position in the outgoing table, as init builds
    // them), neurons whose outgoing synapses are all excitatory, and no self-synapses.
    this.outInOrder = true;
    for (let k = 0; k < this.outSyn.length; k++) {
      if (this.outSyn[k] !== k) {
        this.outInOrder = false;
        break;
      }
    }
    this.selfLoops = false;
    for (let s = 0; s < m; s++) if (pre[s] === post[s]) this.selfLoops = true;
    this.allOutExcitatory = new Uint8Array(n).fill(1);
    for (let s = 0; s < m; s++) if (!excitatory[s] && pre[s] < n) this.allOutExcitatory[pre[s]] = 0;

    // Excitatory incoming, by post.
    this.inStart = new Int32Array(n + 1);
    for (let s = 0; s < m; s++) if (excitatory[s] && post[s] < n && pre[s] < n) this.inStart[post[s] + 1]++;
    for (let i = 0; i < n; i++) this.inStart[i + 1] += this.inStart[i];
    this.inSyn = new Int32Array(this.inStart[n]);
    this.inPre = new Int32Array(this.inStart[n]);
    const fillIn = this.inStart.slice(0, n);
    for (let s = 0; s < m; s++) {
      if (!excitatory[s] || post[s] >= n || pre[s] >= n) continue;
      const k = fillIn[post[s]]++;
      this.inSyn[k] = s;
      this.inPre[k] = pre[s];
    }
  }

  /** Synapses as records {pre, post, excitatory}, in synapse order. */
  toRecords() {
    const records = new Array(this.count);
    for (let s = 0; s < this.count; s++) {
      records[s] = { pre: this.pre[s], post: this.post[s], excitatory: this.excitatory[s] === 1 };
    }
    return records;
  }
}

/**
 * Draws the random synapses: for each ordered pair (i, j), i != j, a synapse when a
 * uniform draw is below connectionProb, with weight base × (0.5 + a fresh draw).
 * Returns {table, weights (Float64Array)}.
 */
export function buildRandomSynapses(config, neuronCount, excitatoryCount) {
  const p = config.connectionProb;
  const excW = config.excitatoryWeight;
  const inhW = config.inhibitoryWeight;
  const n = neuronCount;
  let capacity = Math.max(16, Math.ceil(n * n * Math.max(0, Math.min(1, p)) * 1.1));
  let pre = new Int32Array(capacity);
  let post = new Int32Array(capacity);
  let exc = new Uint8Array(capacity);
  let w = new Float64Array(capacity);
  let m = 0;
  for (let i = 0; i < n; i++) {
    const isExc = i < excitatoryCount;
    const base = isExc ? excW : inhW;
    for (let j = 0; j < n; j++) {
      if (j === i) continue;
      if (random() < p) {
        if (m === capacity) {
          capacity *= 2;
          pre = grow(pre, capacity);
          post = grow(post, capacity);
          exc = grow(exc, capacity);
          w = grow(w, capacity);
        }
        pre[m] = i;
        post[m] = j;
        exc[m] = isExc ? 1 : 0;
        w[m] = base * (0.5 + random());
        m++;
      }
    }
  }
  return {
    table: new SynapseTable(pre.slice(0, m), post.slice(0, m), exc.slice(0, m), n),
    weights: w.slice(0, m),
  };
}

/** A table from stored records {pre, post, excitatory}. */
export function synapsesFromRecords(records, neuronCount) {
  const m = records.length;
  const pre = new Int32Array(m);
  const post = new Int32Array(m);
  const exc = new Uint8Array(m);
  for (let s = 0; s < m; s++) {
    const r = records[s] || {};
    pre[s] = validIndex(r.pre);
    post[s] = validIndex(r.post);
    exc[s] = r.excitatory ? 1 : 0;
  }
  return new SynapseTable(pre, post, exc, neuronCount);
}

// Out-of-range or malformed indices become a slot the tables skip.
function validIndex(value) {
  return Number.isInteger(value) && value >= 0 ? value : 0x7fffffff;
}

function grow(array, capacity) {
  const next = new array.constructor(capacity);
  next.set(array);
  return next;
}
