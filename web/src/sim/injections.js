// Timed extra inputs of the network. Each injection drives a range of neurons with an
// amount until the network time reaches its end; the per-neuron total is kept in the
// network's `external` array, rebuilt exactly whenever an injection starts or ends.

export class InjectionSet {
  constructor() {
    this.items = [];
  }

  /** One neuron; a new injection into the same neuron replaces the previous one. */
  addSingle(index, amount, until, external) {
    this.items = this.items.filter((it) => !(it.single && it.from === index));
    this.items.push({ from: index, to: index + 1, amount, until, single: true });
    this.rebuild(external);
  }

  /** A band of neurons [from, to); overlapping bands add up. */
  addRegion(from, to, amount, until, external) {
    this.items.push({ from, to, amount, until, single: false });
    this.rebuild(external);
  }

  /** Drops every injection whose end time has come (the step beginning at `time` ≥ end). */
  expire(time, external) {
    if (this.items.length === 0) return;
    let kept = 0;
    for (const it of this.items) if (time < it.until) kept++;
    if (kept === this.items.length) return;
    this.items = this.items.filter((it) => time < it.until);
    this.rebuild(external);
  }

  clear(external) {
    this.items = [];
    external.fill(0);
  }

  rebuild(external) {
    external.fill(0);
    for (const it of this.items) {
      for (let i = it.from; i < it.to && i < external.length; i++) external[i] += it.amount;
    }
  }
}
