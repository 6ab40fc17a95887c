// Every unit test gets a fresh IndexedDB and local storage, and the real clock back.
import 'fake-indexeddb/auto';
import { afterEach } from 'vitest';
import { resetClock, setRandom } from '../src/lib/clock.js';

afterEach(() => {
  resetClock();
  setRandom(Math.random);
  try {
    globalThis.localStorage?.clear();
  } catch {
    /* no storage in this environment */
  }
});
