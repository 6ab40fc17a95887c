// Small synchronous event emitter: the brain facade extends it so page controls can
// follow flights, tour steps and activations. Listeners run in registration order;
// a listener that throws stops the rest of that emission and the error reaches the
// caller of _emit (callers that must survive a listener protect themselves).

export class EventEmitter {
  constructor() {
    this._listeners = new Map();
  }

  on(name, listener) {
    if (typeof listener !== 'function') return this;
    let list = this._listeners.get(name);
    if (!list) {
      list = [];
      this._listeners.set(name, list);
    }
    list.push(listener);
    return this;
  }

  /** Removes one listener, or every listener of the name when none is given. */
  off(name, listener) {
    if (listener === undefined) {
      this._listeners.delete(name);
      return this;
    }
    const list = this._listeners.get(name);
    if (list) {
      const i = list.indexOf(listener);
      if (i >= 0) list.splice(i, 1);
    }
    return this;
  }

  _emit(name, data) {
    const list = this._listeners.get(name);
    if (!list || list.length === 0) return;
    // A copy, so a listener that removes itself does not make the next one skip.
    for (const listener of list.slice()) listener(data);
  }

  /** Drops every listener of every name. */
  _clearListeners() {
    this._listeners.clear();
  }
}
