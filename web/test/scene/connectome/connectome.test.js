import { describe, it, expect, beforeEach, afterEach, vi } from 'vitest';
import * as THREE from 'three';
import { createConnectome } from '../../../src/scene/connectome/connectome.js';
import { bundlePairs, fibreCount } from '../../../src/scene/connectome/fibre-bundles.js';
import { installNetworkDisplay } from '../../../src/scene/connectome/network-display.js';
import { LOBE_IDS, LOBE_CONNECTIVITY } from '../../../src/scene/brain/lobes.js';
import { seedRandom } from '../../../src/lib/clock.js';
import { createConfig } from '../../../src/main/config.js';

const config = createConfig();
const opacityOf = (c, a, b) => c.bundles.find((x) => (x.from === a && x.to === b) || (x.from === b && x.to === a)).material.opacity;

describe('fibre bundles', () => {
  let c;
  beforeEach(() => {
    seedRandom(5);
    c = createConnectome(new THREE.Scene(), config);
  });
  afterEach(() => c.dispose());

  it('joins the 16 pairs above 0.2 with 170 fibres and starts hidden', () => {
    const stats = c.getStats();
    expect(stats.totalBundles).toBe(16);
    expect(stats.totalFibers).toBe(170);
    expect(stats.regionConnections.find((x) => x.from === 'motor' && x.to === 'cerebellum')).toEqual({
      from: 'motor', to: 'cerebellum', strength: 0.9, fiberCount: 16,
    });
    expect(c.isVisible()).toBe(false);
    expect(c.group.name).toBe('connectome');
  });

  it.each([
    ['motor', 'occipital'], ['temporal', 'cerebellum'], ['temporal', 'brainstem'], ['occipital', 'cerebellum'], ['occipital', 'brainstem'],
  ])('gives the pair %s–%s (0.2 or weaker) no bundle', (a, b) => {
    const pairs = bundlePairs(LOBE_IDS, LOBE_CONNECTIVITY);
    expect(pairs.some((p) => (p.from === a && p.to === b) || (p.from === b && p.to === a))).toBe(false);
  });

  it.each([[0.8, 15], [0.3, 7], [0.9, 16], [0.5, 10]])('draws floor(15 x %s) + 3 = %i fibres of 20 segments each', (s, n) => {
    expect(fibreCount(s)).toBe(n);
    const bundle = c.bundles.find((b) => b.strength === s);
    expect(bundle.group.children[0].geometry.getAttribute('position').count).toBe(n * 20 * 2);
  });

  it('runs each fibre from the source lobe colour to the target lobe colour', () => {
    const b = c.bundles.find((x) => x.from === 'frontal' && x.to === 'motor');
    const col = b.group.children[0].geometry.getAttribute('color');
    const first = new THREE.Color().fromArray(col.array, 0);
    const last = new THREE.Color().fromArray(col.array, col.array.length - 3);
    expect(first.getHexString()).toBe('e74c3c');
    expect(last.getHexString()).toBe('f39c12');
  });

  it('lights a connection the same way whichever end is named first', () => {
    c.highlightConnection('motor', 'frontal');
    const forward = c.bundles.map((b) => b.material.opacity);
    c.highlightConnection('frontal', 'motor');
    expect(c.bundles.map((b) => b.material.opacity)).toEqual(forward);
    expect(opacityOf(c, 'frontal', 'motor')).toBe(0.6);
    expect(opacityOf(c, 'motor', 'cerebellum')).toBe(0.05);
  });

  it('lights every bundle of one lobe', () => {
    c.highlight('brainstem');
    expect(opacityOf(c, 'cerebellum', 'brainstem')).toBe(0.6);
    expect(opacityOf(c, 'frontal', 'brainstem')).toBe(0.6);
    expect(opacityOf(c, 'frontal', 'motor')).toBe(0.05);
  });

  it('keeps a highlight while breathing: the lit bundle stays brighter than every other one', () => {
    c.show();
    c.highlightConnection('frontal', 'motor');
    for (let t = 0; t < 20; t += 0.37) {
      c.update(t, 0.016);
      const lit = opacityOf(c, 'frontal', 'motor');
      expect(lit).toBeGreaterThanOrEqual(0.36 - 1e-9);
      for (const b of c.bundles) if (!(b.from === 'frontal' && b.to === 'motor')) expect(b.material.opacity).toBeLessThan(0.051);
    }
  });

  it('breathes only while visible and returns to rest after a reset', () => {
    const before = c.bundles.map((b) => b.material.opacity);
    c.update(3, 0.016);
    expect(c.bundles.map((b) => b.material.opacity)).toEqual(before);
    c.toggle();
    c.update(3, 0.016);
    const k = 2;
    const phase = 0.5 + 0.5 * Math.sin(0.7 * k + 0.5 * 3);
    expect(c.bundles[k].material.opacity).toBeCloseTo((0.25 + 0.35 * c.bundles[k].strength) * (0.6 + 0.4 * phase), 6);
    c.highlight('frontal');
    c.resetHighlight();
    c.bundles.forEach((b) => expect(b.material.opacity).toBeCloseTo(0.25 + 0.35 * b.strength, 6));
  });

  it('sets visibility from a flag, or flips it without one', () => {
    expect(c.toggle(true)).toBe(true);
    expect(c.toggle(true)).toBe(true);
    expect(c.toggle()).toBe(false);
    expect(c.group.visible).toBe(false);
  });
});

describe('connectome network', () => {
  let c;
  beforeEach(() => {
    seedRandom(9);
    c = createConnectome(null, config);
  });

  it('steps a spiking network of the requested size and reports its firing', () => {
    c.initNetwork(200);
    let fired = 0;
    for (let i = 0; i < 50; i++) {
      const r = c.stepNetwork();
      expect(r.size).toBe(200);
      fired += r.fired;
    }
    expect(fired).toBeGreaterThan(0);
    const state = c.getNetworkState();
    expect(state.size).toBe(200);
    expect(state.neurons[0]).toEqual(expect.objectContaining({ v: expect.any(Number), u: expect.any(Number), type: expect.any(String) }));
    expect(state.firingRate).toBeGreaterThanOrEqual(0);
  });

  it('stimulates only valid neuron indices', () => {
    c.initNetwork(100);
    expect(c.injectStimulus([-1, 0, 5, 99, 100, 2.5])).toBe(3);
  });

  it('does nothing with an empty network', () => {
    c.initNetwork(0);
    expect(c.stepNetwork()).toBeNull();
    expect(c.getNetworkState()).toEqual({ size: 0, neurons: [], firingRate: 0 });
  });
});

describe('network display', () => {
  let frames;
  beforeEach(() => {
    frames = [];
    vi.stubGlobal('requestAnimationFrame', (fn) => frames.push(fn));
    vi.stubGlobal('cancelAnimationFrame', () => { frames.length = 0; });
    document.body.innerHTML = '<button id="btn-network"></button><span id="stat-network">—</span>';
  });
  afterEach(() => vi.unstubAllGlobals());
  const runFrames = (n) => {
    for (let i = 0; i < n; i++) frames.shift()?.();
  };

  it('steps the network every sixth frame while on and shows the firing count', () => {
    seedRandom(2);
    const c = createConnectome(null, config);
    c.initNetwork(100);
    const step = vi.spyOn(c, 'stepNetwork');
    installNetworkDisplay(c);
    document.getElementById('btn-network').click();
    expect(document.getElementById('btn-network').classList.contains('active')).toBe(true);
    runFrames(12);
    expect(step).toHaveBeenCalledTimes(2);
    expect(document.getElementById('stat-network').textContent).toMatch(/^\d+\/100 放电$/);
    document.getElementById('btn-network').click();
    expect(document.getElementById('stat-network').textContent).toBe('—');
    expect(document.getElementById('btn-network').classList.contains('active')).toBe(false);
    runFrames(12);
    expect(step).toHaveBeenCalledTimes(2);
  });

  it('never writes a count for an empty network', () => {
    const c = createConnectome(null, config);
    c.initNetwork(0);
    installNetworkDisplay(c).start();
    runFrames(30);
    expect(document.getElementById('stat-network').textContent).toBe('—');
  });
});
