// The lazy-start queue: optional features are queued during the boot and started after
// the facade's "ready", four per idle period (or after 2 s without one), so they stay
// off the first frames.
// A start that throws (or rejects) is reported and skipped; the rest still start.
import { requestIdle } from './idle.js';

export const BATCH_SIZE = 4;
// Every batch, not only the first, is asked for with a time-out: a page that never goes
// idle (a busy software renderer) would otherwise never start the rest of the queue.
const BATCH_TIMEOUT_MS = 2000;

/**
 * @param {object} [deps]
 * @param {(name: string, error: unknown) => void} [deps.onError] also told about each failure
 * @param {(cb: Function, options?: object) => unknown} [deps.requestIdle]
 * @param {() => number} [deps.clock] milliseconds
 */
export function createLazyQueue({ onError, requestIdle: idle = requestIdle, clock = () => performance.now() } = {}) {
  const entries = [];
  let draining = null;

  function fail(name, err) {
    console.warn(`[LazyInit] ${name} 启动失败:`, err);
    try {
      onError?.(name, err);
    } catch {
      /* reporting must not stop the queue */
    }
  }

  function run(entry) {
    try {
      const result = entry.start();
      if (result && typeof result.then === 'function') result.then(null, (err) => fail(entry.name, err));
    } catch (err) {
      fail(entry.name, err);
    }
  }

  function drain() {
    if (draining) return draining;
    draining = new Promise((resolve) => {
      const started = clock();
      let count = 0;
      const batch = () => {
        for (let i = 0; i < BATCH_SIZE && entries.length > 0; i++) {
          run(entries.shift());
          count++;
        }
        if (entries.length > 0) {
          idle(batch, { timeout: BATCH_TIMEOUT_MS });
          return;
        }
        const ms = Math.round(clock() - started);
        console.log(`[LazyInit] ✅ ${count} modules in ${ms}ms`);
        draining = null;
        resolve({ count, ms });
      };
      idle(batch, { timeout: BATCH_TIMEOUT_MS });
    });
    return draining;
  }

  return {
    /** Queues a start function under a name (the name appears in the failure warning). */
    add(name, start) {
      if (typeof start === 'function') entries.push({ name, start });
    },
    get size() {
      return entries.length;
    },
    drain,
  };
}
