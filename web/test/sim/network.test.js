import { describe, it, expect } from 'vitest';
import { SpikingNetwork, createSpikingNetwork, getCurrentNetwork, SNN_DEFAULT_CONFIG } from '../../src/sim/network.js';
import { createNeuron } from '../../src/sim/neuron.js';
import { seedRandom } from '../../src/lib/clock.js';

function withSeed(seed, fn) {
  const restore = seedRandom(seed);
  try {
    return fn();
  } finally {
    restore();
  }
}

const silent = (overrides = {}) => new SpikingNetwork({ neuronCount: 100, noiseLevel: 0, ...overrides }).init();

describe('building the network', () => {
  it('the default network has 1000 neurons, about 99 900 synapses and weights in the documented ranges', () => {
    const net = withSeed(1, () => createSpikingNetwork());
    expect(getCurrentNetwork()).toBe(net);
    const { neuronCount, synapseCount } = net.getStats();
    expect(neuronCount).toBe(1000);
    expect(synapseCount).toBeGreaterThan(98_500);
    expect(synapseCount).toBeLessThan(101_300);
    const wrong = net.connections.filter((syn, k) => {
      const w = net.weights[k];
      const inRange = syn.excitatory ? w >= 0.25 && w < 0.75 : w > -1.5 && w <= -0.5;
      return syn.pre === syn.post || syn.excitatory !== syn.pre < 800 || !inRange;
    });
    expect(wrong).toEqual([]);
    expect(net.neurons.every((n) => n.noise === 5)).toBe(true);
  });

  it('the same seed builds the same synapses', () => {
    const a = withSeed(9, () => new SpikingNetwork({ neuronCount: 60 }).init());
    const b = withSeed(9, () => new SpikingNetwork({ neuronCount: 60 }).init());
    expect(b.connections).toEqual(a.connections);
    expect(Array.from(b.weights)).toEqual(Array.from(a.weights));
  });

  it('the incoming and outgoing lists mirror the synapse list in synapse order', () => {
    const net = withSeed(2, () => new SpikingNetwork({ neuronCount: 40, connectionProb: 0.3 }).init());
    net.connections.forEach((syn, k) => {
      expect(net.postSynaptic[syn.post]).toContainEqual({ preIdx: syn.pre, weightIdx: k, excitatory: syn.excitatory });
      expect(net.preSynaptic[syn.pre]).toContainEqual({ postIdx: syn.post, weightIdx: k, excitatory: syn.excitatory });
    });
    for (const list of net.postSynaptic) {
      const order = list.map((e) => e.weightIdx);
      expect(order).toEqual([...order].sort((x, y) => x - y));
    }
  });

  it('with connectionProb 0 there are no synapses and neurons fire from noise alone', () => {
    const net = withSeed(4, () => new SpikingNetwork({ neuronCount: 200, connectionProb: 0 }).init());
    expect(net.getStats().synapseCount).toBe(0);
    withSeed(5, () => net.run(200));
    expect(net.getStats().totalSpikes).toBeGreaterThan(0);
    expect(net.getStats().avgWeight).toBe(0);
  });
});

describe('stepping', () => {
  it('a network neuron advances exactly as a lone neuron of the same state does', () => {
    const net = withSeed(11, () => new SpikingNetwork({ neuronCount: 50, connectionProb: 0, noiseLevel: 4 }).init());
    net.neurons[3].applyDrug('amphetamine', 0.7);
    net.neurons[4].applyPathology('epilepsy', 0.9);
    net.neurons[5].applyPathology('stroke', 1);
    net.neurons[6].applyPathology('alzheimer', 1);
    net.neurons[7].drugModifiers.recovery = 1.4;
    for (let round = 0; round < 30; round++) {
      const lone = net.neurons.map((n) => {
        const copy = createNeuron(n.neuronType);
        Object.assign(copy, { v: n.v, u: n.u, noise: n.noise, fireRate: n.fireRate, stdpTrace: n.stdpTrace, lastSpikeTime: n.lastSpikeTime, spikeCount: n.spikeCount });
        copy.drugModifiers = n.drugModifiers;
        copy.pathologyModifiers = n.pathologyModifiers;
        return copy;
      });
      const result = withSeed(100 + round, () => net.step());
      withSeed(100 + round, () => lone.forEach((n) => n.step(1, 0)));
      lone.forEach((n, i) => {
        expect(net.neurons[i].getState()).toEqual(n.getState());
        expect(net.neurons[i].stdpTrace).toBe(n.stdpTrace);
        expect(result.spikes[i]).toBe(n.lastSpikeTime === 1 ? 1 : 0);
      });
    }
  });

  it("each neuron's input is the sum of the weights from neurons that fired in the previous step", () => {
    const net = withSeed(12, () => new SpikingNetwork({ neuronCount: 120, stdpEnabled: false, noiseLevel: 8 }).init());
    let prev = new Uint8Array(120);
    withSeed(13, () => {
      for (let k = 0; k < 60; k++) {
        const { spikes } = net.step();
        net.neurons.forEach((n, i) => {
          const expected = net.postSynaptic[i].reduce((sum, e) => sum + (prev[e.preIdx] ? net.weights[e.weightIdx] : 0), 0);
          expect(n.I).toBeCloseTo(expected, 10);
        });
        prev = spikes;
      }
    });
  });

  it('statistics follow the step counts: rates, synchrony, mean potential, mean |weight| and population-rate bins', () => {
    const net = withSeed(14, () => new SpikingNetwork({ neuronCount: 100, noiseLevel: 6 }).init());
    let exc = 0;
    let inh = 0;
    let bin = 0;
    const bins = [];
    withSeed(15, () => {
      for (let k = 1; k <= 100; k++) {
        const r = net.step();
        exc = 0.95 * exc + 0.05 * r.excSpikeCount * 1000;
        inh = 0.95 * inh + 0.05 * r.inhSpikeCount * 1000;
        bin += r.spikeCount;
        if (k % 10 === 0) {
          bins.push(bin / (100 * 10 / 1000));
          bin = 0;
        }
        const st = net.getStats();
        const meanV = net.neurons.reduce((s, n) => s + n.v, 0) / 100;
        const meanW = Array.from(net.weights).reduce((s, w) => s + Math.abs(w), 0) / net.weights.length;
        expect(st.excSpikeRate).toBeCloseTo(exc, 9);
        expect(st.inhSpikeRate).toBeCloseTo(inh, 9);
        expect(st.spikeRate).toBeCloseTo(exc + inh, 9);
        expect(st.synchronyIndex).toBe(r.spikeCount / 100);
        expect(st.avgMembranePotential).toBeCloseTo(meanV, 10);
        expect(st.avgWeight).toBeCloseTo(meanW, 12);
        expect(st.time).toBe(k);
        expect(r.excSpikeCount + r.inhSpikeCount).toBe(r.spikeCount);
      }
    });
    expect(net.getPopulationRate()).toEqual(bins.map((b) => expect.closeTo(b, 12)));
    expect(net.getLFP().length).toBe(100);
    expect(net.getStats().totalSpikes).toBe(net.getRaster().length);
  });

  it('a silent network reports no spikes, zero rates and an LFP equal to its mean potential', () => {
    const net = withSeed(16, () => silent());
    withSeed(17, () => net.run(100));
    const st = net.getStats();
    expect(st).toMatchObject({ totalSpikes: 0, spikeRate: 0, excSpikeRate: 0, inhSpikeRate: 0, synchronyIndex: 0, time: 100, simulationTime: 100 });
    expect(net.getRaster()).toEqual([]);
    expect(net.getPopulationRate()).toEqual(Array(10).fill(0));
    const lfp = net.getLFP();
    expect(lfp.length).toBe(100);
    expect(lfp[99]).toBeCloseTo(net.neurons.reduce((s, n) => s + n.v, 0) / 100, 10);
  });

  it('one injected neuron fires during its window and its spikes reach the statistics', () => {
    const net = withSeed(18, () => silent({ connectionProb: 0 }));
    net.injectCurrent(7, 20, 50);
    withSeed(19, () => net.run(100));
    const raster = net.getRaster();
    expect(raster.length).toBeGreaterThan(2);
    expect(new Set(raster.map((e) => e.neuronIdx))).toEqual(new Set([7]));
    expect(Math.max(...raster.map((e) => e.time))).toBeLessThan(50);
    expect(net.getStats().totalSpikes).toBe(raster.length);
    expect(net.getPopulationRate().reduce((s, r) => s + r, 0)).toBeCloseTo(raster.length / (100 * 10 / 1000), 9);
    expect(net.neurons[7].spikeCount).toBe(raster.length);
  });

  it.each([
    [4, [2.5, 2.5, 2.5, 2.5, 0, 0]],
    [1, [2.5, 0, 0, 0, 0, 0]],
    [0, [0, 0, 0, 0, 0, 0]],
  ])('an injection of %i ms adds its amount on exactly that many following one-millisecond steps', (duration, expected) => {
    const net = withSeed(20, () => silent({ connectionProb: 0 }));
    net.run(5);
    net.injectCurrent(3, 2.5, duration);
    const seen = [];
    for (let k = 0; k < 6; k++) {
      net.step();
      seen.push(net.neurons[3].I);
    }
    expect(seen).toEqual(expected);
  });

  it('a later injection into the same neuron replaces the earlier one', () => {
    const net = withSeed(27, () => silent({ connectionProb: 0 }));
    net.injectCurrent(2, 5, 10);
    net.injectCurrent(2, 1, 2);
    net.run(1);
    expect(net.neurons[2].I).toBe(1);
    net.run(2);
    expect(net.neurons[2].I).toBe(0);
  });

  it.each([-1, 100, 2.5, NaN])('injectCurrent with the index %s does nothing', (index) => {
    const net = withSeed(21, () => silent({ connectionProb: 0 }));
    net.injectCurrent(index, 50, 100);
    withSeed(22, () => net.run(50));
    expect(net.getStats().totalSpikes).toBe(0);
  });

  it('a region injection drives exactly that band of neurons for its window instead of being overwritten', () => {
    const net = withSeed(23, () => silent({ connectionProb: 0 }));
    net.injectToRegion(10, 30, 20, 60);
    withSeed(24, () => net.run(120));
    const fired = new Set(net.getRaster().map((e) => e.neuronIdx));
    expect([...fired].sort((x, y) => x - y)).toEqual(Array.from({ length: 20 }, (_, k) => 10 + k));
    expect(Math.max(...net.getRaster().map((e) => e.time))).toBeLessThan(60);
  });

  it('region injections overlap additively and an end index past N is cut at N', () => {
    const net = withSeed(25, () => silent({ connectionProb: 0 }));
    net.injectToRegion(95, 500, 1.5, 10);
    net.injectToRegion(98, 100, 1, 5);
    net.step();
    expect(net.neurons.slice(94).map((n) => n.I)).toEqual([0, 1.5, 1.5, 1.5, 2.5, 2.5]);
    net.run(5);
    expect(net.neurons[99].I).toBe(1.5);
    net.run(5);
    expect(net.neurons[99].I).toBe(0);
  });

  it('applyPathology with 0 and 300 on 1000 neurons changes exactly the first 300', () => {
    const net = withSeed(26, () => new SpikingNetwork({ connectionProb: 0.01 }).init());
    net.applyPathology('epilepsy', 0.8, 0, 300);
    const hit = net.neurons.map((n) => n.pathologyModifiers.hyperexcitability);
    expect(hit.slice(0, 300).every((x) => x === 0.8)).toBe(true);
    expect(hit.slice(300).every((x) => x === 0)).toBe(true);
    net.applyDrug('caffeine', 1);
    expect(net.neurons.every((n) => Math.abs(n.drugModifiers.excitability - 1.3) < 1e-12)).toBe(true);
  });

  it('an empty network steps without producing NaN anywhere', () => {
    const net = new SpikingNetwork({ neuronCount: 0 }).init();
    net.run(20);
    const st = net.getStats();
    for (const value of Object.values(st)) expect(Number.isNaN(value)).toBe(false);
    expect(net.getPopulationRate()).toEqual([0, 0]);
  });
});

describe('plasticity', () => {
  // Two excitatory neurons joined both ways: synapse 0 is 0→1, synapse 1 is 1→0.
  function pair(overrides = {}) {
    const net = withSeed(30, () => new SpikingNetwork({ neuronCount: 2, excRatio: 1, connectionProb: 1, noiseLevel: 0, ...overrides }).init());
    expect(net.connections).toEqual([{ pre: 0, post: 1, excitatory: true }, { pre: 1, post: 0, excitatory: true }]);
    return net;
  }
  // Fires `first` on the next step and `second` gap steps later; returns the weights.
  function fireInOrder(net, first, second, gap) {
    const w0 = Array.from(net.weights);
    net.injectCurrent(first, 1000, 1);
    const a = net.step();
    expect(a.spikes[first]).toBe(1);
    for (let k = 1; k < gap; k++) net.step();
    net.injectCurrent(second, 1000, 1);
    const b = net.step();
    expect(b.spikes[second]).toBe(1);
    return { before: w0, after: Array.from(net.weights) };
  }

  it.each([1, 3, 10])('pre before post (%i ms apart) strengthens 0→1 and weakens 1→0 by the trace of neuron 0', (gap) => {
    const { before, after } = fireInOrder(pair(), 0, 1, gap);
    const trace = 0.95 ** (gap + 1);
    expect(after[0]).toBeCloseTo(before[0] + 0.008 * trace, 12);
    expect(after[1]).toBeCloseTo(before[1] - 0.01 * trace, 12);
  });

  it.each([1, 4])('post before pre (%i ms apart) weakens 0→1 and strengthens 1→0', (gap) => {
    const { before, after } = fireInOrder(pair(), 1, 0, gap);
    const trace = 0.95 ** gap;
    expect(after[0]).toBeCloseTo(before[0] - 0.01 * trace, 12);
    expect(after[1]).toBeCloseTo(before[1] + 0.008 * trace, 12);
  });

  it('spikes further apart than the trace floor allows change nothing', () => {
    const { before, after } = fireInOrder(pair(), 0, 1, 95);
    expect(after).toEqual(before);
  });

  it('with plasticity off no weight changes, whatever the activity', () => {
    const net = withSeed(31, () => new SpikingNetwork({ neuronCount: 150, stdpEnabled: false, noiseLevel: 9 }).init());
    const before = Array.from(net.weights);
    withSeed(32, () => net.run(300));
    expect(net.getStats().totalSpikes).toBeGreaterThan(100);
    expect(Array.from(net.weights)).toEqual(before);
  });

  it('excitatory weights stay within [0.1, 2] when their neuron fires and inhibitory weights never change', () => {
    const net = withSeed(33, () => new SpikingNetwork({ neuronCount: 120, noiseLevel: 8, stdpAplus: 0.4, stdpAminus: 0.5 }).init());
    const inhibitory = net.connections.map((c, k) => (c.excitatory ? null : [k, net.weights[k]])).filter(Boolean);
    const violations = [];
    withSeed(34, () => {
      for (let k = 0; k < 300; k++) {
        const { spikes } = net.step();
        const last = spikes.lastIndexOf(1);
        if (net.weights.some((w) => w > 2)) violations.push(`above 2 at step ${k}`);
        if (last < 0) continue;
        for (const e of net.postSynaptic[last]) {
          if (e.excitatory && net.weights[e.weightIdx] < 0.1) violations.push(`below 0.1 at step ${k}`);
        }
      }
    });
    expect(violations).toEqual([]);
    expect(Array.from(net.weights).some((w) => w === 2)).toBe(true);
    for (const [k, w] of inhibitory) expect(net.weights[k]).toBe(w);
  });
});

describe('rings, save, restore and reset', () => {
  it('the raster keeps the newest 5000 events, the LFP 500 values and the population rate 200 bins', () => {
    const net = withSeed(40, () => new SpikingNetwork({ neuronCount: 300, noiseLevel: 8 }).init());
    const events = [];
    withSeed(41, () => {
      for (let k = 0; k < 2100; k++) {
        const { spikes } = net.step();
        spikes.forEach((f, i) => f && events.push({ time: net.time, neuronIdx: i }));
      }
    });
    expect(events.length).toBeGreaterThan(5000);
    expect(net.getRaster()).toEqual(events.slice(-5000));
    expect(net.getLFP().length).toBe(500);
    expect(net.getPopulationRate().length).toBe(200);
    expect(net.rasterData.length).toBe(5000);
  });

  it('a restored network keeps the stored weights (as 32-bit floats), synapses, time and statistics but fresh potentials', () => {
    const net = withSeed(42, () => new SpikingNetwork({ neuronCount: 80, noiseLevel: 7 }).init());
    withSeed(43, () => net.run(250));
    const snapshot = JSON.parse(JSON.stringify(net.serialize()));
    expect(Array.isArray(snapshot.weights)).toBe(true);
    const restored = withSeed(44, () => new SpikingNetwork().restoreFrom(snapshot));
    expect(restored.weights).toBeInstanceOf(Float32Array);
    expect(Array.from(restored.weights)).toEqual(Array.from(net.weights, Math.fround));
    expect(restored.connections).toEqual(net.connections);
    expect(restored.time).toBe(250);
    expect(restored.config).toEqual(net.config);
    expect(restored.stats).toEqual(net.stats);
    expect(restored.neurons.length).toBe(80);
    expect(restored.neurons.every((n) => n.v >= -65 && n.v < -60 && n.spikeCount === 0 && n.noise === 7)).toBe(true);
    withSeed(45, () => restored.run(50));
    expect(restored.time).toBe(300);
    expect(restored.serialize().weights.length).toBe(snapshot.weights.length);
  });

  it('a snapshot without synapse lists restores to a network with fresh synapses that can step', () => {
    const restored = withSeed(46, () => new SpikingNetwork().restoreFrom({ config: { neuronCount: 50 }, time: 10 }));
    expect(restored.getStats().synapseCount).toBeGreaterThan(0);
    withSeed(47, () => restored.run(20));
    expect(restored.time).toBe(20);
    expect(new SpikingNetwork().restoreFrom(null).neurons).toEqual([]);
  });

  it('reset clears time, rings and statistics and keeps synapses and weights', () => {
    const net = withSeed(48, () => new SpikingNetwork({ neuronCount: 60, noiseLevel: 8 }).init());
    withSeed(49, () => net.run(120));
    net.injectToRegion(0, 10, 30, 500);
    const weights = Array.from(net.weights);
    net.reset();
    expect(net.time).toBe(0);
    expect(net.getRaster()).toEqual([]);
    expect(net.getLFP()).toEqual([]);
    expect(net.getPopulationRate()).toEqual([]);
    expect(net.stats).toEqual({ totalSpikes: 0, spikeRate: 0, excSpikeRate: 0, inhSpikeRate: 0, avgMembranePotential: -65, avgWeight: 0, synchronyIndex: 0, simulationTime: 0 });
    expect(Array.from(net.weights)).toEqual(weights);
    expect(net.neurons.every((n) => n.spikeCount === 0)).toBe(true);
    net.neurons.forEach((n) => (n.noise = 0));
    net.step();
    expect(net.neurons[0].I).toBe(0);
  });

  it('getNeuronTrace gives the neuron trace, or an empty list outside the range', () => {
    const net = withSeed(50, () => new SpikingNetwork({ neuronCount: 5 }).init());
    net.neurons[2].simulate(10);
    expect(net.getNeuronTrace(2).length).toBe(10);
    expect(net.getNeuronTrace(5)).toEqual([]);
    expect(net.getNeuronTrace(-1)).toEqual([]);
  });

  it('the default configuration is not changed by a network that overrides it', () => {
    const net = new SpikingNetwork({ noiseLevel: 2, weightRange: [0.2, 1] });
    net.config.weightRange[1] = 3;
    expect(SNN_DEFAULT_CONFIG.noiseLevel).toBe(5);
    expect(SNN_DEFAULT_CONFIG.weightRange).toEqual([0.1, 2]);
  });
});

describe('stepping from the display loop', () => {
  it.each([
    [0.016, 16],
    [0.0333, 33],
    [0.0004, 1],
  ])('a frame of %s s advances the started network by %i one-millisecond steps', async (frame, steps) => {
    const { startSpikingNetwork, stopSpikingNetwork, updateSpikingNetwork } = await import('../../src/sim/network-runner.js');
    const net = withSeed(60, () => new SpikingNetwork({ neuronCount: 20 }).init());
    expect(updateSpikingNetwork(frame)).toBe(null);
    startSpikingNetwork(net);
    updateSpikingNetwork(frame);
    expect(net.time).toBe(steps);
    stopSpikingNetwork();
    updateSpikingNetwork(frame);
    expect(net.time).toBe(steps);
  });

  it('starting without an argument drives the current network', async () => {
    const { startSpikingNetwork, stopSpikingNetwork, updateSpikingNetwork, isSpikingNetworkActive } = await import('../../src/sim/network-runner.js');
    const net = withSeed(61, () => createSpikingNetwork({ neuronCount: 10 }));
    expect(startSpikingNetwork()).toBe(true);
    expect(isSpikingNetworkActive()).toBe(true);
    updateSpikingNetwork(0.016);
    stopSpikingNetwork();
    expect(net.time).toBe(16);
  });
});
