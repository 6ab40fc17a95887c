import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { PerspectiveCamera } from 'three';
import { setBloomIntensity, updateDynamicExposure, view } from '../../../src/scene/core/scene.js';
import { createConfig } from '../../../src/main/config.js';

beforeEach(() => {
  const camera = new PerspectiveCamera();
  Object.assign(view, {
    camera,
    renderer: { toneMappingExposure: 0.4 },
    bloomPass: { strength: 0, threshold: 0 },
    config: createConfig(),
  });
});

afterEach(() => {
  setBloomIntensity(0);
  view.camera.position.set(0, 0, 20);
  updateDynamicExposure();
  Object.assign(view, { camera: null, renderer: null, bloomPass: null, config: null });
});

describe('bloom strength each frame', () => {
  it.each([
    ['exposure first, then the pulse', ['exposure', 'pulse']],
    ['the pulse first, then exposure', ['pulse', 'exposure']],
  ])('a close view keeps its dimmed bloom under the pulse (%s)', (_name, order) => {
    view.camera.position.set(0, 0, 1.5); // closest: factor 0.2
    for (const step of order) {
      if (step === 'exposure') updateDynamicExposure();
      else setBloomIntensity(0.8 * 0.02);
    }
    expect(view.bloomPass.strength).toBeCloseTo(0.02 * 0.2 + 0.8 * 0.02 * 0.1, 12);
    expect(view.renderer.toneMappingExposure).toBeCloseTo(0.15, 12);
  });

  it('far away the full configured strength is kept and the pulse adds to it', () => {
    view.camera.position.set(0, 0, 25);
    updateDynamicExposure();
    setBloomIntensity(0.01);
    expect(view.bloomPass.strength).toBeCloseTo(0.02 + 0.001, 12);
    expect(view.renderer.toneMappingExposure).toBeCloseTo(0.4, 12);
  });
});
