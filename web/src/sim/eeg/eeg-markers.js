// The simulator's 3D markers: five glowing points around each lobe centre, tinted by
// the profile's dominant band while the simulation runs, invisible otherwise.
import * as THREE from 'three';
import { random } from '../../lib/clock.js';

const POINTS_PER_LOBE = 5;
const JITTER = 0.15; // ±0.075 around the centre
const LOBE_COLORS = {
  frontal: '#e74c3c',
  motor: '#3498db',
  parietal: '#2ecc71',
  temporal: '#f39c12',
  occipital: '#9b59b6',
  cerebellum: '#e91e63',
  brainstem: '#607d8b',
};

/** Brightness of a lobe under a dominant band, before the slow pulsing. */
export function lobeBrightness(lobeId, dominantBand) {
  if (dominantBand === 'delta') return lobeId === 'frontal' || lobeId === 'motor' ? 0.9 : 0.3;
  if (dominantBand === 'alpha') return lobeId === 'occipital' ? 0.9 : 0.5;
  if (dominantBand === 'theta') return lobeId === 'temporal' ? 0.8 : 0.4;
  return 0.5;
}

/** Builds the markers for lobes [{id, center: [x, y, z]}] and adds them to the scene. */
export function createEEGMarkers(scene, lobes) {
  const count = lobes.length * POINTS_PER_LOBE;
  const positions = new Float32Array(count * 3);
  const colors = new Float32Array(count * 3);
  const base = lobes.map((lobe) => new THREE.Color(LOBE_COLORS[lobe.id] || '#ffffff'));
  lobes.forEach((lobe, l) => {
    for (let p = 0; p < POINTS_PER_LOBE; p++) {
      const k = (l * POINTS_PER_LOBE + p) * 3;
      for (let axis = 0; axis < 3; axis++) positions[k + axis] = lobe.center[axis] + (random() - 0.5) * JITTER;
    }
  });
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
  const colorAttr = new THREE.BufferAttribute(colors, 3);
  geometry.setAttribute('color', colorAttr);
  const material = new THREE.PointsMaterial({
    size: 0.08,
    vertexColors: true,
    transparent: true,
    opacity: 0,
    blending: THREE.AdditiveBlending,
    depthWrite: false,
  });
  const points = new THREE.Points(geometry, material);
  points.name = 'eeg-3d-markers';
  scene?.add(points);

  return {
    points,
    setVisible(on) {
      material.opacity = on ? 0.6 : 0;
    },
    /** Tints every lobe's points for simulated time t (s). */
    update(t, dominantBand) {
      lobes.forEach((lobe, l) => {
        const first = l * POINTS_PER_LOBE;
        const brightness = lobeBrightness(lobe.id, dominantBand) * (0.8 + 0.2 * Math.sin(3 * t + 0.5 * first));
        const c = base[l];
        for (let p = 0; p < POINTS_PER_LOBE; p++) {
          const k = (first + p) * 3;
          colors[k] = c.r * brightness;
          colors[k + 1] = c.g * brightness;
          colors[k + 2] = c.b * brightness;
        }
      });
      colorAttr.needsUpdate = true;
    },
    dispose() {
      scene?.remove(points);
      geometry.dispose();
      material.dispose();
    },
  };
}
