// Writes a PUT /api/brain/state body shaped like the pages' serialised brain (version 2): the spiking
// network's configuration, one weight per synapse and the synapse list {pre, post, excitatory}
// (1000 neurons, connection probability 0.1: about 100,000 synapses), time and statistics; emotion;
// the digital twin with 200-entry histories; growth and circadian values.
// Usage: node gen-state.mjs OUT_FILE [neurons]
import { writeFileSync } from 'node:fs';

const [out, neuronsArg] = process.argv.slice(2);
const neurons = Number(neuronsArg || 1000);
let seed = 12345;
const random = () => ((seed = (seed * 1664525 + 1013904223) >>> 0) / 4294967296);

const excitatory = Math.floor(neurons * 0.8);
const weights = [];
const connections = [];
for (let i = 0; i < neurons; i++) {
  for (let j = 0; j < neurons; j++) {
    if (i === j) continue;
    const r = random();
    if (r >= 0.1) continue;
    const exc = i < excitatory;
    connections.push({ pre: i, post: j, excitatory: exc });
    weights.push((exc ? 0.5 : -1) * (0.5 + random()));
  }
}
const history = (n, f) => Array.from({ length: n }, f);
const state = {
  version: 2,
  userId: 'bench',
  savedAt: Date.now(),
  snn: {
    config: { neuronCount: neurons, excitatoryRatio: 0.8, connectionProb: 0.1, excitatoryWeight: 0.5,
      inhibitoryWeight: -1, dt: 1, stdpEnabled: true, weightRange: [0.1, 2] },
    weights,
    connections,
    time: 123456,
    stats: { totalSpikes: 98765, spikeRate: 12.5, excSpikeRate: 10, inhSpikeRate: 2.5,
      avgMembranePotential: -64.2, avgWeight: 0.61, synchronyIndex: 0.02, simulationTime: 123456 },
  },
  emotion: { dopamine: 0.52, serotonin: 0.48, norepinephrine: 0.5, currentEmotion: 'calm', pad: [0.1, 0, -0.05], history: [] },
  digitalTwin: {
    params: { age: 30, gender: 'neutral', healthStatus: 'healthy',
      cognitiveState: { attention: 0.5, relaxation: 0.5, fatigue: 0.1, stress: 0.2 } },
    time: 123.4,
    mode: 'idle',
    lfpHistory: history(200, () => (random() - 0.5) * 80),
    firingRateHistory: history(200, () => 5 + random() * 10),
    brainActivityMap: { frontal: 0.6, motor: 0.4, parietal: 0.5, temporal: 0.55, occipital: 0.3, cerebellum: 0.2, brainstem: 0.1 },
  },
  growth: { firstRun: 1700000000000, upgradeHistory: [] },
  circadian: { offset: '0', loginHistory: '', fatigue: '', interactionCount: '3', lastResetDate: '' },
};
writeFileSync(out, JSON.stringify({ state }));
console.log(`${out}: ${connections.length} synapses`);
