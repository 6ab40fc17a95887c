// A clock the test moves by hand. Timers fire in time order; between firings real ticks run
// so IndexedDB work (fake-indexeddb schedules on real setImmediate) can finish.
import { setClock } from '../../../src/lib/clock.js';

const realTick = () => new Promise((resolve) => setTimeout(resolve, 1));
const immediate = () => new Promise((resolve) => setImmediate(resolve));

/** Lets pending real work run: a few timer turns (slow, thorough). */
export async function settle(ticks = 4) {
  for (let i = 0; i < ticks; i++) await realTick();
}

/** A quick flush: enough turns for a handful of chained IndexedDB requests. */
async function flush(turns = 20) {
  for (let i = 0; i < turns; i++) await immediate();
}

export function installManualClock(start) {
  let t = start instanceof Date ? start.getTime() : start;
  let seq = 0;
  const timers = new Map();

  const add = (fn, ms, every) => {
    const id = ++seq;
    timers.set(id, { id, at: t + Math.max(0, Number(ms) || 0), fn, every });
    return id;
  };
  const restore = setClock({
    now: () => t,
    setTimeout: (fn, ms) => add(fn, ms, null),
    clearTimeout: (id) => timers.delete(id),
    setInterval: (fn, ms) => add(fn, ms, Math.max(1, Number(ms) || 1)),
    clearInterval: (id) => timers.delete(id),
  });

  function nextDue(limit) {
    let best = null;
    for (const timer of timers.values()) {
      if (timer.at > limit) continue;
      if (!best || timer.at < best.at || (timer.at === best.at && timer.id < best.id)) best = timer;
    }
    return best;
  }

  function fire(timer) {
    t = Math.max(t, timer.at);
    if (timer.every) timer.at += timer.every;
    else timers.delete(timer.id);
    timer.fn();
  }

  return {
    now: () => t,
    pending: () => timers.size,
    restore,
    /** Moves time forward by ms, firing every timer that falls due on the way. */
    async advance(ms) {
      const target = t + ms;
      for (;;) {
        await flush();
        const next = nextDue(target);
        if (!next) break;
        fire(next);
      }
      t = target;
      await settle();
    },
    /** Fires timers one after another (jumping time) until the promise settles. */
    async runUntilSettled(promise, maxSteps = 2000) {
      let done = false;
      promise.then(() => { done = true; }, () => { done = true; });
      for (let step = 0; !done; step++) {
        if (step > maxSteps) throw new Error('manual clock: promise never settled');
        await settle();
        if (done) break;
        const next = nextDue(Infinity);
        if (next) fire(next);
      }
      return promise;
    },
  };
}
