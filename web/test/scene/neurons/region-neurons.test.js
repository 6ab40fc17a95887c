import { describe, it, expect, beforeEach } from 'vitest';
import * as THREE from 'three';
import { lobeQuotas, interleave, generateNeuronRecords } from '../../../src/scene/neurons/neuron-records.js';
import { createLobePlacement } from '../../../src/scene/neurons/lobe-placement.js';
import { createRegionNeurons } from '../../../src/scene/neurons/region-neurons.js';
import { ACTIVATION_DECAY_RATE } from '../../../src/scene/neurons/region-neuron-material.js';
import { readBrainShape, insideCerebellum, insideBrainstem } from '../../../src/scene/brain/brain-shape.js';
import { LOBES, LOBE_IDS, LOBE_CENTERS } from '../../../src/scene/brain/lobes.js';
import { seedRandom } from '../../../src/lib/clock.js';
import { createConfig } from '../../../src/main/config.js';

const config = createConfig();

describe('neuron record set', () => {
  beforeEach(() => seedRandom(7));

  it('shares the total among the lobes by volume', () => {
    expect(lobeQuotas(LOBES, 15000)).toEqual([3857, 1285, 2142, 2785, 1285, 3000, 642]);
  });

  it.each([0.3, 0.5, 0.1])('gives every lobe its share of the first %s of the records', (density) => {
    const quotas = lobeQuotas(LOBES, 15000);
    const order = interleave(quotas);
    const prefix = Math.floor(15000 * density);
    const seen = new Array(7).fill(0);
    for (let i = 0; i < prefix; i++) seen[order[i]]++;
    quotas.forEach((q, l) => expect(Math.abs(seen[l] - q * density)).toBeLessThanOrEqual(2));
  });

  it('places the cerebellum and brainstem records inside their structures and cortical records in their lobe', () => {
    const data = generateNeuronRecords({ ...config, neurons: { ...config.neurons, totalCount: 3000 } });
    const shape = readBrainShape(config);
    const placement = createLobePlacement(LOBE_IDS, LOBE_CENTERS, shape);
    let misplaced = 0;
    for (let i = 0; i < data.count; i++) {
      const [x, y, z] = data.positions.subarray(i * 3, i * 3 + 3);
      const id = data.regionIds[i];
      if (id === 'cerebellum') expect(insideCerebellum(x, y, z, shape)).toBe(true);
      else if (id === 'brainstem') expect(insideBrainstem(x, y, z, shape)).toBe(true);
      else if (LOBE_IDS.includes(id) && placement.lobeOfPoint(x, y, z) !== id) misplaced++;
    }
    expect(misplaced).toBe(0);
  });

  it('fills the records left by rounding with the region found at their point', () => {
    const data = generateNeuronRecords(config);
    expect(data.count).toBe(15000);
    const tail = data.regionIds.slice(14996);
    expect(tail).toHaveLength(4);
    for (const id of tail) expect(typeof id).toBe('string');
    expect(Math.min(...data.sizes)).toBeGreaterThanOrEqual(0.15);
    expect(Math.max(...data.sizes)).toBeLessThanOrEqual(0.5);
    expect(Math.max(...data.activations)).toBeLessThan(0.3);
  });
});

describe('region neurons', () => {
  let scene;
  beforeEach(() => {
    seedRandom(11);
    scene = new THREE.Scene();
  });

  it.each([
    [0.3, 4500],
    [0.5, 7500],
    [1, 15000],
  ])('at density %s shows %i instances in one mesh, with all seven lobes', (density, count) => {
    const n = createRegionNeurons(scene, config, density);
    expect(n.count).toBe(count);
    expect(n.mesh.geometry.drawRange.count).toBe(count);
    expect(n.records).toHaveLength(15000);
    for (const id of LOBE_IDS) expect(n.records.slice(0, count).some((r) => r.regionId === id)).toBe(true);
    expect(scene.children).toEqual([n.mesh]);
    n.dispose();
    expect(scene.children).toHaveLength(0);
  });

  it('raises every neuron of a region by half the strength, capped at 1, and lowers with a negative one', () => {
    const n = createRegionNeurons(scene, config, 0.3);
    n.update(100, 0.016);
    const cereb = n.records.filter((r) => r.regionId === 'cerebellum').map((r) => r.index);
    expect(n.activate('cerebellum', 1)).toBe(cereb.length);
    for (const i of cereb) expect(n.activationOf(i)).toBeCloseTo(0.5, 6);
    n.activate('cerebellum', 4);
    for (const i of cereb) expect(n.activationOf(i)).toBe(1);
    n.activate('cerebellum', -0.5);
    for (const i of cereb) expect(n.activationOf(i)).toBeCloseTo(0.75, 6);
    expect(n.activate('nowhere', 1)).toBe(0);
  });

  it('fades every activated neuron every frame through the shader clock, not a sampled few', () => {
    const n = createRegionNeurons(scene, config, 1);
    n.update(50, 0.016);
    const at = n.mesh.geometry.getAttribute('activatedAt');
    const act = n.mesh.geometry.getAttribute('activation');
    const versions = [at.version, act.version];
    n.activate('frontal', 1);
    expect([at.version, act.version]).toEqual([versions[0] + 1, versions[1] + 1]);
    const frontal = n.records.filter((r) => r.regionId === 'frontal' && r.index < n.count).map((r) => r.index);
    for (const i of frontal) expect(at.getX(i)).toBe(50);
    n.update(51, 0.016);
    expect(n.mesh.material.uniforms.uTime.value).toBe(51);
    const expected = 0.5 * Math.exp(-ACTIVATION_DECAY_RATE);
    for (const i of frontal) expect(n.activationOf(i)).toBeCloseTo(expected, 5);
    // 0.98 per sixtieth of a second.
    expect(Math.exp(-ACTIVATION_DECAY_RATE / 60)).toBeCloseTo(0.98, 10);
  });

  it('pulses every neuron through the material on the plain path', () => {
    const plain = { ...config, engine: { ...config.engine, useCustomShaders: false } };
    const n = createRegionNeurons(scene, plain, 0.3);
    const base = n.mesh.material.size;
    n.update(Math.PI / 2 / 0.3, 0.016);
    expect(n.mesh.material.size).toBeCloseTo(base, 6);
    n.update(0, 0.016);
    expect(n.mesh.material.size).toBeCloseTo(base * 0.6, 6);
  });

  it('lets a ray pick the nearest neuron it passes within a neuron radius of, and only shown ones', () => {
    const n = createRegionNeurons(scene, config, 0.3);
    const d = n.getData();
    const i = 17;
    const p = new THREE.Vector3().fromArray(d.positions, i * 3);
    const ray = new THREE.Raycaster(p.clone().add(new THREE.Vector3(0, 0, 20)), new THREE.Vector3(0, 0, -1));
    ray.params.Points.threshold = 0.001;
    const hits = ray.intersectObject(n.mesh);
    expect(hits.length).toBeGreaterThan(0);
    expect(hits.some((h) => h.index === i)).toBe(true);
    expect(hits.every((h) => h.index < n.count)).toBe(true);
    expect(ray.params.Points.threshold).toBe(0.001);
    expect(hits[0].distance).toBeLessThanOrEqual(hits[hits.length - 1].distance);
  });
});
