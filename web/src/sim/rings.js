// Bounded rings for the network's traces: fixed typed storage, the oldest entry is
// overwritten first, and a copy comes out oldest first.

export class NumberRing {
  constructor(capacity) {
    this.capacity = capacity;
    this.data = new Float64Array(capacity);
    this.start = 0;
    this.length = 0;
  }

  push(value) {
    if (this.length < this.capacity) {
      this.data[(this.start + this.length) % this.capacity] = value;
      this.length++;
    } else {
      this.data[this.start] = value;
      this.start = (this.start + 1) % this.capacity;
    }
  }

  clear() {
    this.start = 0;
    this.length = 0;
  }

  /** Plain array copy, oldest first. */
  toArray() {
    const out = new Array(this.length);
    for (let k = 0; k < this.length; k++) out[k] = this.data[(this.start + k) % this.capacity];
    return out;
  }
}

/** Spike events {time, neuronIdx}, kept as two typed columns. */
export class SpikeRing {
  constructor(capacity) {
    this.capacity = capacity;
    this.time = new Float64Array(capacity);
    this.neuron = new Int32Array(capacity);
    this.start = 0;
    this.length = 0;
  }

  push(time, neuronIdx) {
    let slot;
    if (this.length < this.capacity) {
      slot = this.start + this.length;
      if (slot >= this.capacity) slot -= this.capacity;
      this.length++;
    } else {
      slot = this.start;
      this.start = slot + 1 === this.capacity ? 0 : slot + 1;
    }
    this.time[slot] = time;
    this.neuron[slot] = neuronIdx;
  }

  clear() {
    this.start = 0;
    this.length = 0;
  }

  toArray() {
    const out = new Array(this.length);
    for (let k = 0; k < this.length; k++) {
      const slot = (this.start + k) % this.capacity;
      out[k] = { time: this.time[slot], neuronIdx: this.neuron[slot] };
    }
    return out;
  }
}
