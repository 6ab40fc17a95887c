import { describe, it, expect, beforeEach, afterEach } from 'vitest';
import * as THREE from 'three';
import { levelForDistance, zoomFactor, DEFAULT_LEVELS } from '../../../src/scene/neurons/lod-levels.js';
import { cloudLobeIndex } from '../../../src/scene/neurons/cloud-points.js';
import { createMultiScale } from '../../../src/scene/neurons/multiscale.js';
import { seedRandom } from '../../../src/lib/clock.js';
import { createConfig } from '../../../src/main/config.js';

describe('level of detail', () => {
  it.each([
    [20, 'macro'], [8.01, 'macro'], [8, 'meso'], [7.7, 'meso'], [3.01, 'meso'],
    [3, 'micro'], [2.5, 'micro'], [1.01, 'micro'], [1, 'nano'], [0.2, 'nano'],
  ])('at camera distance %s shows the %s level', (d, id) => {
    expect(levelForDistance(d, DEFAULT_LEVELS).id).toBe(id);
  });

  it.each([[2.5, '4.0'], [7.7, '1.3'], [20, '0.5']])('at distance %s reads a zoom factor of %s', (d, text) => {
    expect(zoomFactor(d)).toBe(text);
  });

  it.each([
    [[0, 0.5, 0.3], 0], [[0, 0.6, -0.1], 1], [[0, 0.5, -0.5], 2], [[0.6, 0, 0.1], 3],
    [[0.1, 0, -0.6], 4], [[0, -0.5, -0.35], 5], [[0, -0.5, 0], 6],
  ])('gives the cloud point %j the lobe %i', (p, lobe) => {
    expect(cloudLobeIndex(...p)).toBe(lobe);
  });
});

describe('multi-scale clouds', () => {
  let scene;
  let camera;
  let clouds;
  // Smaller clouds than the page's, so the test stays quick; the level table is otherwise the same.
  const config = createConfig();
  config.multiScale = {
    ...config.multiScale,
    levels: config.multiScale.levels.map((l) => ({ ...l, count: l.id === 'nano' ? l.count : Math.min(l.count, 2000) })),
  };
  const text = (id) => document.getElementById(id).textContent;

  beforeEach(() => {
    seedRandom(3);
    document.body.innerHTML = '';
    scene = new THREE.Scene();
    camera = new THREE.PerspectiveCamera(45, 1.6, 0.1, 100);
    camera.position.set(5, 3, 5);
    camera.lookAt(0, 0, 0);
    clouds = createMultiScale(scene, config, camera);
  });
  afterEach(() => clouds.dispose());

  const visible = () => scene.children.filter((o) => o.name.startsWith('neurons-') && o.visible).map((o) => o.name);

  it('starts at the middle scale for the start camera distance', () => {
    expect(clouds.getLevel()).toBe('meso');
    expect(visible()).toEqual(['neurons-meso']);
    expect(text('lod-level')).toBe('中观');
    expect(text('zoom-factor')).toBe('1.3×');
  });

  it('switches to the micro scale when zoomed in to 2.5 and back out to the macro scale', () => {
    camera.position.setLength(2.5);
    clouds.update(1, 0.016);
    expect(visible()).toEqual(['neurons-micro']);
    expect(text('lod-level')).toBe('微观');
    expect(text('zoom-factor')).toBe('4.0×');
    camera.position.setLength(12);
    clouds.update(2, 0.016);
    expect(visible()).toEqual(['neurons-macro']);
    expect(text('lod-level')).toBe('宏观');
  });

  it('reports the configured count of the shown level, formatted for reading', () => {
    const page = createConfig();
    expect(levelForDistance(7.7, page.multiScale.levels).count.toLocaleString('en-US')).toBe('50,000');
    expect(text('rendered-count')).toBe('2,000');
    expect(clouds.getInfo()).toMatchObject({ currentLevel: 'meso', realCount: 86e9, renderedCount: 2000, zoomFactor: '1.3' });
  });

  it('keeps one draw object per level, each with its points or instances in one buffer', () => {
    for (const group of clouds.groups) {
      expect(group.children).toHaveLength(1);
      const o = group.children[0];
      expect(o.isPoints || o.isInstancedMesh).toBe(true);
    }
    expect(clouds.groups.find((g) => g.name === 'neurons-nano').children[0].count).toBe(200);
  });

  it('lights a lobe in the current cloud and leaves it lit; atlas ids do nothing', () => {
    expect(clouds.activate('frontal', 1)).toBe(true);
    const material = scene.getObjectByName('neurons-meso').children[0].material;
    expect(material.uniforms.uLobeActivation.value[0]).toBe(1);
    clouds.update(10, 0.016);
    expect(material.uniforms.uLobeActivation.value[0]).toBe(1);
    expect(clouds.activate('L_bankssts', 1)).toBe(false);
  });

  it('advances the clouds\' time without touching their buffers', () => {
    const geo = scene.getObjectByName('neurons-meso').children[0].geometry;
    const versions = Object.values(geo.attributes).map((a) => a.version);
    clouds.update(5, 0.016);
    expect(Object.values(geo.attributes).map((a) => a.version)).toEqual(versions);
    expect(scene.getObjectByName('neurons-meso').children[0].material.uniforms.uTime.value).toBe(5);
  });
});
