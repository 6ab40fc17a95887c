// Benchmark of the page's spiking network in Node: the 1000-neuron network as the boot
// creates it, stepped 16 times per frame (one 0.016 s frame at 1 ms per step). Also
// times the band analysis of one second of 8-channel data at 256 Hz.
// Prints one JSON line.
import { createSpikingNetwork } from '../../web/src/sim/network.js';
import { analyzeChannels } from '../../web/src/sim/eeg/band-analysis.js';

const frames = Number(process.argv[2] || 600);
const warmup = Number(process.argv[3] || 60);

function percentile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
}

const t0 = performance.now();
const net = createSpikingNetwork({ neuronCount: 1000 });
const initMs = performance.now() - t0;

const frameMs = [];
let spikes = 0;
for (let f = 0; f < warmup + frames; f++) {
  const s = performance.now();
  let count = 0;
  for (let k = 0; k < 16; k++) count += net.step().spikeCount;
  const e = performance.now();
  if (f >= warmup) {
    frameMs.push(e - s);
    spikes += count;
  }
}
frameMs.sort((x, y) => x - y);

// One second of 8-channel data at 256 Hz: mixed rhythms plus noise.
const channels = Array.from({ length: 8 }, (_, ch) => {
  const data = new Float32Array(256);
  for (let k = 0; k < 256; k++) {
    const t = k / 256;
    data[k] = 20 * Math.sin(2 * Math.PI * 10 * t + ch) + 8 * Math.sin(2 * Math.PI * 20 * t) + (Math.random() - 0.5) * 10;
  }
  return data;
});
const bandRuns = [];
for (let r = 0; r < 300; r++) {
  const s = performance.now();
  analyzeChannels(channels, 256);
  bandRuns.push(performance.now() - s);
}
bandRuns.sort((x, y) => x - y);

console.log(JSON.stringify({
  initMs: +initMs.toFixed(3),
  synapses: net.getStats().synapseCount,
  medianMs: +percentile(frameMs, 0.5).toFixed(4),
  p95Ms: +percentile(frameMs, 0.95).toFixed(4),
  spikesPerFrame: +(spikes / frames).toFixed(1),
  avgWeight: +net.getStats().avgWeight.toFixed(4),
  bandAnalysis8x256MedianMs: +percentile(bandRuns, 0.5).toFixed(4),
  bandAnalysis8x256P95Ms: +percentile(bandRuns, 0.95).toFixed(4),
}));
