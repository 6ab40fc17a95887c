import { describe, it, expect } from 'vitest';
import { createSimulatedSource, simulatedSample, SIMULATED_CHANNEL_QUALITY } from '../../../src/sim/eeg/simulated-source.js';
import { setClock, seedRandom } from '../../../src/lib/clock.js';

// A clock whose repeating timer fires only when the test says so, at whatever
// interval the "browser" grants.
function manualClock() {
  let time = 1_000_000;
  const timers = new Map();
  let nextId = 1;
  setClock({
    now: () => time,
    setInterval: (fn) => {
      timers.set(nextId, fn);
      return nextId++;
    },
    clearInterval: (id) => timers.delete(id),
  });
  return {
    advance(ms, tickEvery) {
      for (let passed = 0; passed < ms; passed += tickEvery) {
        time += Math.min(tickEvery, ms - passed);
        for (const fn of timers.values()) fn();
      }
    },
    timerCount: () => timers.size,
  };
}

describe('the simulated 256 Hz source', () => {
  it.each([
    ['a timer honoured at 3.9 ms', 1000 / 256],
    ['a timer clamped to 4 ms', 4],
    ['a timer clamped to 16 ms', 16],
    ['a background tab ticking once a second', 1000],
  ])('keeps 256 samples per second with %s', (_, tickEvery) => {
    const clock = manualClock();
    const frames = [];
    const source = createSimulatedSource({ onFrame: (f) => frames.push(f) });
    source.start();
    clock.advance(2000, tickEvery);
    expect(frames.length).toBe(512);
    const gaps = frames.slice(1).map((f, k) => f.timestamp - frames[k].timestamp);
    for (const gap of gaps) expect(gap).toBeCloseTo(1000 / 256, 9);
    source.stop();
    expect(clock.timerCount()).toBe(0);
  });

  it('after a long stall it skips ahead instead of bursting out minutes of samples', () => {
    const clock = manualClock();
    let count = 0;
    const source = createSimulatedSource({ onFrame: () => count++ });
    source.start();
    clock.advance(60_000, 60_000);
    expect(count).toBe(512);
    clock.advance(1000, 4);
    expect(count).toBe(512 + 256);
  });

  it('frames carry four channels from the generator formula, the fixed qualities and the source name', () => {
    const clock = manualClock();
    const frames = [];
    const source = createSimulatedSource({ onFrame: (f) => frames.push(f) });
    const restore = seedRandom(5);
    source.start();
    clock.advance(40, 4);
    restore();
    const again = seedRandom(5);
    frames.forEach((frame, n) => {
      expect(frame.source).toBe('simulated');
      expect(frame.channelQuality).toEqual(SIMULATED_CHANNEL_QUALITY);
      for (let k = 0; k < 4; k++) expect(frame.channels[k]).toBeCloseTo(simulatedSample(n, k), 4);
    });
    again();
  });

  it('the generator is the documented five-rhythm sum plus bounded noise', () => {
    const n = 37;
    const tau = n / 256;
    const k = 2;
    const clean = 20 * Math.sin(2 * Math.PI * 2 * tau + 0.5 * k) + 12 * Math.sin(2 * Math.PI * 6 * tau + 0.3 * k) +
      25 * Math.sin(2 * Math.PI * 10 * tau + 0.7 * k) + 8 * Math.sin(2 * Math.PI * 20 * tau + 0.2 * k) +
      3 * Math.sin(2 * Math.PI * 40 * tau + 0.4 * k);
    expect(simulatedSample(n, k, 0.5)).toBeCloseTo(clean, 12);
    expect(simulatedSample(n, k, 0)).toBeCloseTo(clean - 5, 12);
  });

  it('setPhase moves the sample counter the generator uses', () => {
    const clock = manualClock();
    const frames = [];
    const source = createSimulatedSource({ onFrame: (f) => frames.push(f) });
    source.start();
    source.setPhase(1000);
    const restore = seedRandom(9);
    clock.advance(4, 4);
    restore();
    seedRandom(9);
    expect(frames[0].channels[0]).toBeCloseTo(simulatedSample(1000, 0), 4);
    source.setPhase();
    expect(source.getPhase()).toBe(0);
  });

  it('emits nothing while the connection is not streaming', () => {
    const clock = manualClock();
    let count = 0;
    let streaming = false;
    const source = createSimulatedSource({ onFrame: () => count++, shouldEmit: () => streaming });
    source.start();
    clock.advance(500, 4);
    expect(count).toBe(0);
    streaming = true;
    clock.advance(500, 4);
    expect(count).toBe(128);
  });
});
