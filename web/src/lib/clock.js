// Time and randomness for every engine. Engines call these instead of Date.now(),
// Math.random() or the global timers, so a test can fix both with setClock/seedRandom.

const systemClock = {
  now: () => Date.now(),
  setTimeout: (fn, ms) => globalThis.setTimeout(fn, ms),
  clearTimeout: (id) => globalThis.clearTimeout(id),
  setInterval: (fn, ms) => globalThis.setInterval(fn, ms),
  clearInterval: (id) => globalThis.clearInterval(id),
};

let clock = systemClock;
let randomSource = Math.random;

/** Milliseconds since the epoch, from the current clock. */
export function now() {
  return clock.now();
}

/** A Date for the current clock's time (local-time rules such as circadian phases use it). */
export function currentDate() {
  return new Date(clock.now());
}

export function setTimer(fn, ms) {
  return clock.setTimeout(fn, ms);
}
export function clearTimer(id) {
  if (id != null) clock.clearTimeout(id);
}
export function setRepeating(fn, ms) {
  return clock.setInterval(fn, ms);
}
export function clearRepeating(id) {
  if (id != null) clock.clearInterval(id);
}

/** Resolves after ms on the current clock. */
export function sleep(ms) {
  return new Promise((resolve) => clock.setTimeout(resolve, ms));
}

/** Replaces the clock; members left out keep the system's. Returns a restore function. */
export function setClock(partial) {
  const previous = clock;
  clock = { ...systemClock, ...partial };
  return () => {
    clock = previous;
  };
}

export function resetClock() {
  clock = systemClock;
}

/** Uniform in [0, 1) from the current random source. */
export function random() {
  return randomSource();
}

/** Uniform in [min, max). */
export function randomRange(min, max) {
  return min + (max - min) * randomSource();
}

/** Integer in [min, max] inclusive. */
export function randomInt(min, max) {
  return min + Math.floor(randomSource() * (max - min + 1));
}

/** One element of a non-empty array; undefined for an empty one. */
export function pick(items) {
  return items.length ? items[Math.floor(randomSource() * items.length)] : undefined;
}

/** Standard normal deviate (Box–Muller). */
export function gaussian() {
  let u = 0;
  while (u === 0) u = randomSource();
  const v = randomSource();
  return Math.sqrt(-2 * Math.log(u)) * Math.cos(2 * Math.PI * v);
}

/** A small, fast, seedable generator (mulberry32). */
export function createSeededRandom(seed) {
  let state = seed >>> 0;
  return function seeded() {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Makes random() deterministic from the given seed. Returns a restore function. */
export function seedRandom(seed) {
  const previous = randomSource;
  randomSource = createSeededRandom(seed);
  return () => {
    randomSource = previous;
  };
}

/** Uses any () => number in [0, 1) as the random source. */
export function setRandom(source) {
  randomSource = source || Math.random;
}
