// The connectome's spiking population: a recurrent spiking network of its own (not the
// signed-in user's), stepped only while the toolbar's network display runs.

import { SpikingNetwork } from '../../sim/network.js';

export const DEFAULT_NETWORK_SIZE = 1000;
const DEFAULT_STIMULUS = 15;

export function createNetworkPopulation() {
  let net = null;
  let lastSpikes = null;
  let lastCount = 0;

  const size = () => (net ? net.neurons.length : 0);

  return {
    /** Builds a fresh network of `size` neurons (1000 by default). */
    init(n = DEFAULT_NETWORK_SIZE) {
      net = new SpikingNetwork({ neuronCount: Math.max(0, Math.floor(n) || 0) }).init();
      lastSpikes = null;
      lastCount = 0;
      return net;
    },
    /** One step: {fired, size, spikes}; null without a network or with no neurons. */
    step() {
      if (!size()) return null;
      const r = net.step();
      lastSpikes = r.spikes;
      lastCount = r.spikeCount;
      return { fired: r.spikeCount, size: size(), spikes: r.spikes };
    },
    /** {size, neurons: [{v, u, fired, type}], firingRate} after the last step. */
    getState() {
      const n = size();
      const neurons = [];
      for (let i = 0; i < n; i++) {
        const x = net.neurons[i];
        neurons.push({ v: x.v, u: x.u, fired: !!lastSpikes?.[i], type: x.neuronType });
      }
      return { size: n, neurons, firingRate: n ? lastCount / n : 0 };
    },
    /** Extra input current for the listed neurons on the next step; invalid indices are ignored. */
    injectStimulus(indices, current = DEFAULT_STIMULUS) {
      const n = size();
      let given = 0;
      for (const i of indices || []) {
        if (Number.isInteger(i) && i >= 0 && i < n) {
          net.injectCurrent(i, current, net.config.dt);
          given++;
        }
      }
      return given;
    },
    get: () => net,
  };
}
