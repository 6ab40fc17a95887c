// Region neurons: one instanced mesh of small glowing spheres coloured by region, which
// the user picks, activates and thins out with the density buttons. One draw call.

import * as THREE from 'three';
import { generateNeuronRecords } from './neuron-records.js';
import { createRegionNeuronMaterial, createStandardNeuronMaterial, ACTIVATION_DECAY_RATE } from './region-neuron-material.js';

const SPHERE_RADIUS = 0.35;

/**
 * Builds the neurons at a density (0..1 of the configured total) and adds them to the scene.
 * Returns {mesh, records, count, activate(regionId, strength), update(time, dt), getData(), dispose()}.
 */
export function createRegionNeurons(scene, config, scale = 1) {
  const data = generateNeuronRecords(config);
  const count = Math.max(0, Math.min(data.count, Math.floor(data.count * scale)));
  const segments = Math.max(4, config?.neurons?.segments ?? 16);
  const geometry = new THREE.SphereGeometry(SPHERE_RADIUS, segments, segments);
  const custom = config?.engine?.useCustomShaders !== false;
  const material = custom ? createRegionNeuronMaterial(config) : createStandardNeuronMaterial();
  const mesh = new THREE.InstancedMesh(geometry, material, Math.max(1, count));
  mesh.name = 'regionNeurons';
  mesh.count = count;

  const m = new THREE.Matrix4();
  const q = new THREE.Quaternion();
  const pos = new THREE.Vector3();
  const scl = new THREE.Vector3();
  for (let i = 0; i < count; i++) {
    pos.fromArray(data.positions, i * 3);
    scl.setScalar(data.sizes[i]);
    mesh.setMatrixAt(i, m.compose(pos, q, scl));
  }
  mesh.instanceMatrix.needsUpdate = true;

  // Activation as (value, time it was set); the shader decays it, activate() re-bases it.
  const activatedAt = new Float32Array(data.count);
  const attr = (array, size) => new THREE.InstancedBufferAttribute(array.subarray(0, Math.max(1, count) * size), size);
  if (custom) {
    geometry.setAttribute('instanceRegionColor', attr(data.colors, 3));
    geometry.setAttribute('instanceActivation', attr(data.activations, 1));
    geometry.setAttribute('instanceActivatedAt', attr(activatedAt, 1));
    geometry.setAttribute('instanceNeuronSize', attr(data.sizes, 1));
    geometry.setAttribute('instancePhase', attr(data.phases, 1));
  } else {
    const c = new THREE.Color();
    for (let i = 0; i < count; i++) mesh.setColorAt(i, c.fromArray(data.colors, i * 3));
    if (mesh.instanceColor) mesh.instanceColor.needsUpdate = true;
  }
  mesh.computeBoundingSphere();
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
        geometry.getAttribute('instanceActivation').needsUpdate = true;
        geometry.getAttribute('instanceActivatedAt').needsUpdate = true;
      }
      return list.length;
    },
    /** Per frame: one uniform (shader path) or two (plain path); no per-instance work. */
    update(time) {
      lastTime = time;
      if (custom) {
        material.uniforms.uTime.value = time;
      } else {
        const p = Math.sin(time * pulseSpeed);
        material.userData.pulseScale.value = 0.6 + 0.4 * p;
        material.color.copy(material.userData.baseColor).multiplyScalar(0.55 + 0.25 * p);
      }
    },
    /** Current activation of record i (after decay). */
    activationOf,
    /** The record set (typed arrays) behind the mesh. */
    getData: () => data,
    dispose() {
      mesh.removeFromParent();
      geometry.dispose();
      material.dispose();
      mesh.dispose?.();
    },
  };
}
