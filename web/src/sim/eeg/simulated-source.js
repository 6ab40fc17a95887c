// The built-in simulated headset: four channels at 256 Hz mixing delta, theta, alpha,
// beta and gamma rhythms with a little noise. Browsers clamp short timers (to 4 ms, and
// to 1 s in background tabs), so the source does not count on its 1000/256 ms timer:
// each tick emits every sample that is due by the elapsed time, in one batch, with its
// own nominal timestamp. The stream therefore keeps 256 samples per second.
import { now, random, setRepeating, clearRepeating } from '../../lib/clock.js';

export const SIMULATED_RATE = 256;
export const SIMULATED_CHANNEL_QUALITY = [0.9, 0.9, 0.85, 0.85];
// After a long stall (sleep, a frozen tab) older samples are skipped rather than burst out.
const MAX_BATCH = SIMULATED_RATE * 2;

const TWO_PI = 2 * Math.PI;

/** Microvolts of channel k (0..3) at sample counter n, with a uniform draw r for the noise. */
export function simulatedSample(n, k, r = random()) {
  const tau = n / SIMULATED_RATE;
  return (
    20 * Math.sin(TWO_PI * 2 * tau + 0.5 * k) +
    12 * Math.sin(TWO_PI * 6 * tau + 0.3 * k) +
    25 * Math.sin(TWO_PI * 10 * tau + 0.7 * k) +
    8 * Math.sin(TWO_PI * 20 * tau + 0.2 * k) +
    3 * Math.sin(TWO_PI * 40 * tau + 0.4 * k) +
    (r - 0.5) * 10
  );
}

/**
 * A source that calls onFrame(rawFrame) for every sample:
 * {timestamp, channels: Float32Array(4), channelQuality, source: "simulated"}.
 */
export function createSimulatedSource({ onFrame, shouldEmit = () => true } = {}) {
  const periodMs = 1000 / SIMULATED_RATE;
  let timer = null;
  let startedAt = 0;
  let emitted = 0; // samples produced since start (paces the stream)
  let counter = 0; // the generator's sample counter n (setPhase moves it)

  function emitDue() {
    const due = Math.floor(((now() - startedAt) * SIMULATED_RATE) / 1000);
    if (due - emitted > MAX_BATCH) emitted = due - MAX_BATCH;
    while (emitted < due) {
      const channels = new Float32Array(4);
      for (let k = 0; k < 4; k++) channels[k] = simulatedSample(counter, k);
      const frame = {
        timestamp: startedAt + (emitted + 1) * periodMs,
        channels,
        channelQuality: SIMULATED_CHANNEL_QUALITY.slice(),
        source: 'simulated',
      };
      emitted++;
      counter++;
      if (shouldEmit()) onFrame?.(frame);
    }
  }

  return {
    start() {
      if (timer !== null) return;
      startedAt = now();
      emitted = 0;
      timer = setRepeating(emitDue, periodMs);
    },
    stop() {
      clearRepeating(timer);
      timer = null;
    },
    isRunning: () => timer !== null,
    /** Sets the generator's sample counter n (0 when missing). */
    setPhase(n) {
      counter = Number.isFinite(n) ? Math.floor(n) : 0;
    },
    getPhase: () => counter,
    /** Emits what is due now (the timer does this on its own). */
    tick: emitDue,
  };
}
