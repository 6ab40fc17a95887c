// Drives the page's current spiking network from the display loop: while active, each
// frame advances it by the frame's length of simulated time in whole network steps
// (16 one-millisecond steps for the fixed 0.016 s frame).
import { getCurrentNetwork } from './network.js';

let activeNetwork = null;
let lastResult = null;

/** Starts stepping a network every frame (default: the current network). */
export function startSpikingNetwork(network = getCurrentNetwork()) {
  activeNetwork = network || null;
  return activeNetwork !== null;
}

export function stopSpikingNetwork() {
  activeNetwork = null;
}

export function isSpikingNetworkActive() {
  return activeNetwork !== null;
}

/**
 * Frame hook: frameTime in seconds. Returns the last step's result (spike flags and
 * counts) or null when no network is active.
 */
export function updateSpikingNetwork(frameTime = 0.016) {
  const net = activeNetwork;
  if (!net) return null;
  const dt = net.config.dt;
  const steps = dt > 0 ? Math.max(1, Math.floor((frameTime * 1000) / dt + 1e-9)) : 0;
  for (let k = 0; k < steps; k++) lastResult = net.step();
  return lastResult;
}
