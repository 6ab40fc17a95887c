// Region neurons: one point set of small glowing spheres coloured by region, which the user
// picks, activates and thins out with the density buttons. One draw call; the density shows
// a prefix of the records through the draw range.

import * as THREE from 'three';
import { generateNeuronRecords } from './neuron-records.js';
import {
  createRegionNeuronMaterial, createStandardNeuronMaterial, ACTIVATION_DECAY_RATE, NEURON_RADIUS,
} from './region-neuron-material.js';

const drawingSize = new THREE.Vector2();

/**
 * Builds the neurons at a density (0..1 of the configured total) and adds them to the scene.
 * Returns {mesh, records, count, activate(regionId, strength), update(time, dt), activationOf(i),
 * getData(), dispose()}.
 */
export function createRegionNeurons(scene, config, scale = 1) {
  const data = generateNeuronRecords(config);
  const count = Math.max(0, Math.min(data.count, Math.floor(data.count * scale)));
  const custom = config?.engine?.useCustomShaders !== false;
  const activatedAt = new Float32Array(data.count);

  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(data.positions, 3));
  if (custom) {
    geometry.setAttribute('regionColor', new THREE.BufferAttribute(data.colors, 3));
    geometry.setAttribute('neuronSize', new THREE.BufferAttribute(data.sizes, 1));
    geometry.setAttribute('activation', new THREE.BufferAttribute(data.activations, 1));
    geometry.setAttribute('activatedAt', new THREE.BufferAttribute(activatedAt, 1));
    geometry.setAttribute('phase', new THREE.BufferAttribute(data.phases, 1));
  } else {
    geometry.setAttribute('color', new THREE.BufferAttribute(data.colors, 3));
  }
  geometry.setDrawRange(0, count);
  geometry.computeBoundingSphere();
  const material = custom ? createRegionNeuronMaterial(config) : createStandardNeuronMaterial();
  const mesh = new THREE.Points(geometry, material);
  mesh.name = 'regionNeurons';
  if (custom) {
    // Sprite sizes follow the drawing buffer's height; read it as the points are drawn.
    mesh.onBeforeRender = (renderer) => {
      material.uniforms.uViewportHeight.value = renderer.getDrawingBufferSize(drawingSize).y;
    };
  }
  // A ray picks a neuron when it passes within the neuron's own radius (the largest size),
  // nearest first, whatever threshold the caller's ray uses for other point sets.
  const pickRadius = NEURON_RADIUS * (config?.neurons?.maxSize ?? 0.5);
  mesh.raycast = function raycastNeurons(raycaster, intersects) {
    const saved = raycaster.params.Points.threshold;
    raycaster.params.Points.threshold = pickRadius;
    try {
      THREE.Points.prototype.raycast.call(this, raycaster, intersects);
    } finally {
      raycaster.params.Points.threshold = saved;
    }
  };
  scene?.add(mesh);

  const records = data.regionIds.map((regionId, index) => ({ regionId, index }));
  const byRegion = new Map();
  data.regionIds.forEach((id, i) => {
    if (!byRegion.has(id)) byRegion.set(id, []);
    byRegion.get(id).push(i);
  });
  for (const [id, list] of byRegion) byRegion.set(id, Int32Array.from(list));

  let lastTime = 0;
  const pulseSpeed = config?.animation?.pulseSpeed ?? 0.3;

  /** Current (decayed) activation of record i. */
  function activationOf(i) {
    return data.activations[i] * Math.exp(-ACTIVATION_DECAY_RATE * Math.max(0, lastTime - activatedAt[i]));
  }

  return {
    mesh,
    records,
    count,
    /** Raises (or, with a negative strength, lowers) every neuron of the region by 0.5 x strength. */
    activate(regionId, strength = 1) {
      const list = byRegion.get(regionId);
      if (!list) return 0;
      for (let k = 0; k < list.length; k++) {
        const i = list[k];
        data.activations[i] = Math.min(1, Math.max(0, activationOf(i) + 0.5 * strength));
        activatedAt[i] = lastTime;
      }
      if (custom) {
        geometry.getAttribute('activation').needsUpdate = true;
        geometry.getAttribute('activatedAt').needsUpdate = true;
      }
      return list.length;
    },
    /** Per frame: one uniform (shader path) or two material fields (plain path); no per-neuron work. */
    update(time) {
      lastTime = time;
      if (custom) {
        material.uniforms.uTime.value = time;
      } else {
        const p = Math.sin(time * pulseSpeed);
        material.size = material.userData.baseSize * (0.6 + 0.4 * p);
        material.opacity = 0.55 + 0.25 * p;
      }
    },
    activationOf,
    /** The record set (typed arrays) behind the points. */
    getData: () => data,
    dispose() {
      mesh.removeFromParent();
      geometry.dispose();
      material.dispose();
    },
  };
}
