// Multi-scale neuron clouds: four point sets of very different density, of which only the
// one that suits the camera distance is shown. One draw call per level; per frame only the
// level check, three time uniforms and (when it changes) the zoom text.

import * as THREE from 'three';
import { random } from '../../lib/clock.js';
import { LOBES, LOBE_IDS } from '../brain/lobes.js';
import { generateCloudPoints } from './cloud-points.js';
import { createCloudMaterial } from './cloud-material.js';
import { readLevels, levelForDistance, zoomFactor } from './lod-levels.js';
import { createNeuronCounter } from './neuron-counter.js';
import { setFrameUpdate } from '../../main/frame-step.js';
import { setFeatureHook } from '../../main/feature-hooks.js';

const NANO_DISTANCE_AHEAD = 2;
const REAL_COUNTS = { realCount: 86e9, corticalCount: 16e9, cerebellarCount: 69e9 };

function pointCloud(level, pixelRatio, pulseSpeed) {
  const data = generateCloudPoints(level.count, level.size);
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(data.positions, 3));
  geometry.setAttribute('color', new THREE.BufferAttribute(data.colors, 3));
  geometry.setAttribute('size', new THREE.BufferAttribute(data.sizes, 1));
  geometry.setAttribute('phase', new THREE.BufferAttribute(data.phases, 1));
  geometry.setAttribute('activation', new THREE.BufferAttribute(data.activations, 1));
  geometry.setAttribute('lobe', new THREE.BufferAttribute(data.lobes, 1));
  const material = createCloudMaterial(level.id, level.opacity, pixelRatio, pulseSpeed);
  const points = new THREE.Points(geometry, material);
  points.frustumCulled = false;
  // Quality tiers change the pixel ratio; sprite sizes follow it as the points are drawn.
  points.onBeforeRender = (renderer) => {
    material.uniforms.uPixelRatio.value = renderer.getPixelRatio();
  };
  return { object: points, material };
}

function nanoCluster(level) {
  const count = level.count;
  const geometry = new THREE.SphereGeometry(1, 24, 16);
  const material = new THREE.MeshPhysicalMaterial({
    transparent: true, opacity: level.opacity, roughness: 0.3, metalness: 0.1,
    emissive: 0x112244, emissiveIntensity: 0.3,
  });
  const mesh = new THREE.InstancedMesh(geometry, material, count);
  const m = new THREE.Matrix4();
  const q = new THREE.Quaternion();
  const p = new THREE.Vector3();
  const s = new THREE.Vector3();
  const c = new THREE.Color();
  for (let i = 0; i < count; i++) {
    p.set((random() - 0.5) * 1.5, (random() - 0.5) * 1.5, (random() - 0.5) * 1.5);
    s.setScalar(level.size * (0.5 + random()));
    mesh.setMatrixAt(i, m.compose(p, q, s));
    mesh.setColorAt(i, c.set(LOBES[Math.floor(random() * LOBES.length)].color));
  }
  mesh.frustumCulled = false;
  return { object: mesh, material: null };
}

/**
 * Builds every level (hidden groups "neurons-<level>") and shows the one for the camera's
 * distance. Returns {update(time, dt), activate(regionId, strength), getLevel(), getInfo(), dispose()}.
 */
export function createMultiScale(scene, config, camera, { renderer = null, doc = globalThis.document } = {}) {
  const levels = readLevels(config);
  const pixelRatio = renderer?.getPixelRatio?.() ?? globalThis.devicePixelRatio ?? 1;
  const pulseSpeed = 1;
  const ms = config?.multiScale || {};
  const counts = {
    realCount: ms.realCount ?? REAL_COUNTS.realCount,
    corticalCount: ms.corticalCount ?? REAL_COUNTS.corticalCount,
    cerebellarCount: ms.cerebellarCount ?? REAL_COUNTS.cerebellarCount,
  };

  for (const level of levels) scene?.getObjectByName(`neurons-${level.id}`)?.removeFromParent();
  const built = levels.map((level) => {
    const { object, material } = level.id === 'nano' ? nanoCluster(level) : pointCloud(level, pixelRatio, pulseSpeed);
    const group = new THREE.Group();
    group.name = `neurons-${level.id}`;
    group.visible = false;
    group.add(object);
    scene?.add(group);
    return { level, group, material };
  });
  const materials = built.map((b) => b.material).filter(Boolean);
  const counter = createNeuronCounter(doc);
  let current = null;
  let distance = camera ? camera.position.length() : 10;
  let shownDistance = NaN;

  function show(entry) {
    for (const b of built) b.group.visible = b === entry;
    current = entry;
    if (entry.level.id === 'nano' && camera) {
      // The single-neuron scale sits just ahead of the viewer when it comes into view.
      const ahead = new THREE.Vector3();
      camera.getWorldDirection(ahead);
      entry.group.position.copy(camera.position).addScaledVector(ahead, NANO_DISTANCE_AHEAD);
    }
    counter.setLevel(entry.level);
  }

  function update(time) {
    distance = camera ? camera.position.length() : distance;
    const level = levelForDistance(distance, levels);
    if (!current || current.level !== level) show(built.find((b) => b.level === level));
    for (let i = 0; i < materials.length; i++) materials[i].uniforms.uTime.value = time;
    if (distance !== shownDistance) {
      shownDistance = distance;
      counter.setZoom(`${zoomFactor(distance)}×`);
    }
  }

  /** Lights a lobe's points in the current cloud (lobe ids only; not at the single-neuron scale). */
  function activate(regionId, strength = 1) {
    const li = LOBE_IDS.indexOf(regionId);
    if (li < 0 || !current?.material) return false;
    current.material.uniforms.uLobeActivation.value[li] = Math.min(1, Math.max(0, strength));
    return true;
  }

  update(0);
  return {
    update,
    activate,
    getLevel: () => current?.level.id ?? null,
    getInfo: () => ({
      currentLevel: current?.level.id ?? null,
      ...counts,
      renderedCount: current?.level.count ?? 0,
      zoomFactor: zoomFactor(distance),
    }),
    /** The level groups, largest scale first (for benchmarks and checks). */
    groups: built.map((b) => b.group),
    dispose() {
      for (const b of built) {
        b.group.removeFromParent();
        b.group.traverse((o) => {
          o.geometry?.dispose();
          o.material?.dispose?.();
        });
      }
      counter.remove();
    },
  };
}

/**
 * Starts the clouds on the facade's scene and camera (brain.multiScale), takes their slot in
 * the boot's per-frame step and lights them on region activations.
 */
export function installMultiScale(brain) {
  if (!brain?.scene || !brain.camera || brain.config?.multiScale?.enabled === false) return null;
  brain.multiScale?.dispose?.();
  const clouds = createMultiScale(brain.scene, brain.config, brain.camera, { renderer: brain.renderer });
  brain.multiScale = clouds;
  setFrameUpdate('multiScale', (step, t) => clouds.update(t, step));
  setFeatureHook('activateMultiScale', (regionId, strength) => clouds.activate(regionId, strength));
  return clouds;
}
