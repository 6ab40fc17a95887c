// Node side of the spiking-network benchmark: the 1000-neuron network as the boot's
// connectome builds it, stepped 16 times per frame (one 0.016 s frame at 1 ms per
// step), and the band analysis of one second of 8-channel data at 256 Hz. Prints one
// JSON line: wall-clock and CPU-time median / p95 per frame, initialisation time.
import { SpikingNetwork } from '../../web/src/sim/network.js';
import { analyzeChannels } from '../../web/src/sim/eeg/band-analysis.js';

const frames = Number(process.argv[2] || 600);
const warmup = Number(process.argv[3] || 60);

const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
};
const cpuMs = () => {
  const c = process.cpuUsage();
  return (c.user + c.system) / 1000;
};

const t0 = performance.now();
const net = new SpikingNetwork({ neuronCount: 1000 }).init();
const initMs = performance.now() - t0;

const wall = [];
const cpu = [];
let spikes = 0;
for (let f = 0; f < warmup + frames; f++) {
  const c0 = cpuMs();
  const s = performance.now();
  let count = 0;
  for (let k = 0; k < 16; k++) count += net.step().spikeCount;
  const e = performance.now();
  const c1 = cpuMs();
  if (f >= warmup) {
    wall.push(e - s);
    cpu.push(c1 - c0);
    spikes += count;
  }
}

// One second of 8-channel data at 256 Hz: mixed rhythms plus noise.
const channels = Array.from({ length: 8 }, (_, ch) => Float32Array.from({ length: 256 }, (_, k) =>
  20 * Math.sin((2 * Math.PI * 10 * k) / 256 + ch) + 8 * Math.sin((2 * Math.PI * 20 * k) / 256) + (Math.random() - 0.5) * 10));
for (let r = 0; r < 50; r++) analyzeChannels(channels, 256);
const band = [];
for (let r = 0; r < 300; r++) {
  const s = performance.now();
  analyzeChannels(channels, 256);
  band.push(performance.now() - s);
}

const round = (x) => +x.toFixed(4);
console.log(JSON.stringify({
  initMs: round(initMs),
  synapses: net.getStats().synapseCount,
  medianMs: round(percentile(wall, 0.5)),
  p95Ms: round(percentile(wall, 0.95)),
  cpuMedianMs: round(percentile(cpu, 0.5)),
  cpuP95Ms: round(percentile(cpu, 0.95)),
  spikesPerFrame: round(spikes / frames),
  avgWeight: round(net.getStats().avgWeight),
  bandAnalysis8x1sMedianMs: round(percentile(band, 0.5)),
  bandAnalysis8x1sP95Ms: round(percentile(band, 0.95)),
}));
