import { describe, it, expect } from 'vitest';
import * as THREE from 'three';
import { shapeCortexPoint } from '../../../src/scene/brain/cortex-shape.js';
import { readBrainShape } from '../../../src/scene/brain/brain-shape.js';
import { createBrainSurface, createBrainOutline, getBrainSurfaceGeometry } from '../../../src/scene/brain/surface.js';
import { createConfig } from '../../../src/main/config.js';

const flat = readBrainShape({ brain: { gyrification: 0 } });

describe('cortex shaping', () => {
  it.each([
    ['the fissure pushes a midline point outwards, then the second groove lowers it', [0.05, 0.5, 0], [0.113055, 0.479, 0]],
    ['the fissure pushes left points to the left', [-0.05, 0.5, 0], [-0.113055, 0.479, 0]],
    ['the lateral sulcus lowers a side point on its line by the full depth', [0.9, 0, 0], [0.9, -0.06, 0]],
    ['the lateral sulcus lowers a point half-way off its line by half the depth', [0.8, 0.0417647, 0.1], [0.8, 0.0117647, 0.1]],
    ['the central groove lowers a top point', [0.5, 0.6, 0.06], [0.5, 0.5616, 0.06]],
    ['the occipital ridge raises a back point', [0.2, 0.00088235, -0.5], [0.2, 0.0173824, -0.5]],
    ['the medial groove sees the height the central groove left', [0.25, 0.4, 0.055], [0.25, 0.3568, 0.06636]],
    ['a point away from every groove stays put', [0.3, -0.5, 0.5], [0.3, -0.5, 0.5]],
  ])('%s', (_, input, expected) => {
    const p = shapeCortexPoint([...input], flat);
    p.forEach((v, i) => expect(v).toBeCloseTo(expected[i], 5));
  });

  it('moves a point only inwards along its radius, by at most a quarter of the gyrification', () => {
    const shape = readBrainShape({ brain: { gyrification: 0.12 } });
    for (const dir of [[0.3, -0.8, 0.2], [-0.6, -0.3, -0.4], [0.1, -0.2, 0.9]]) {
      const before = shapeCortexPoint([...dir], flat);
      const after = shapeCortexPoint([...dir], shape);
      const lb = Math.hypot(...before);
      const la = Math.hypot(...after);
      expect(la).toBeLessThanOrEqual(lb + 1e-9);
      expect(lb - la).toBeLessThanOrEqual(0.12 * 0.25 + 1e-9);
      after.forEach((v, i) => expect(v / la).toBeCloseTo(before[i] / lb, 6));
    }
  });
});

describe('brain surface', () => {
  const config = createConfig();
  config.brain = { ...config.brain, meshResolution: 40 };

  it('builds a grid mesh coloured by atlas region with the deep nuclei and the cerebellum', () => {
    const scene = new THREE.Scene();
    const s = createBrainSurface(scene, config);
    expect(s.geometry.getAttribute('position').count).toBe(41 * 41);
    expect(s.geometry.index.count).toBe(40 * 40 * 6);
    expect(s.mesh.material.opacity).toBeCloseTo(0.1, 6);
    expect(s.mesh.material.depthWrite).toBe(false);
    expect(s.subcortical.children.map((c) => c.name)).toContain('thalamus');
    expect(s.subcortical.children).toHaveLength(9);
    expect(s.subcortical.getObjectByName('L_hippocampus').scale.toArray()).toEqual([1.6, 0.6, 1.2]);
    expect(s.cerebellum.material.color.getHex()).toBe(0x1a0e2a);
    const colors = new Set();
    const c = s.geometry.getAttribute('color');
    for (let i = 0; i < c.count; i++) colors.add(`${c.getX(i)},${c.getY(i)},${c.getZ(i)}`);
    expect(colors.size).toBeGreaterThan(20);
    expect(getBrainSurfaceGeometry()).toBe(s.geometry);
    s.dispose();
  });

  it('replaces an earlier surface instead of stacking a second one', () => {
    const scene = new THREE.Scene();
    createBrainSurface(scene, config);
    const second = createBrainSurface(scene, config);
    expect(scene.children.filter((o) => o.name === 'brainSurface')).toEqual([second.mesh]);
    expect(scene.children.filter((o) => o.name === 'subcortical')).toHaveLength(1);
    second.dispose();
    expect(getBrainSurfaceGeometry()).toBeNull();
  });

  it('draws a plain ellipsoid when real geometry is off', () => {
    const s = createBrainSurface(null, { ...config, brain: { ...config.brain, useRealGeometry: false } });
    expect(s.cerebellum).toBeNull();
    expect(s.mesh.material.opacity).toBeCloseTo(0.04, 6);
    s.dispose();
  });

  it('outlines the cortex with faint meridians and parallels in one line set', () => {
    const group = createBrainOutline(new THREE.Scene(), config);
    const lines = group.children[0];
    expect(lines.isLineSegments).toBe(true);
    expect(lines.material.opacity).toBeCloseTo(0.06, 6);
    expect(lines.material.color.getHex()).toBe(0x3a5a85);
  });
});
