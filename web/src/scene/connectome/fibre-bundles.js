// Fibre bundles between the lobes: for every pair with weight above 0.2, floor(15 w) + 3
// curved fibres from one lobe centre to the other, coloured from the source lobe's colour
// to the target's. Each bundle is one line-segment object (one draw call).

import * as THREE from 'three';
import { random } from '../../lib/clock.js';

export const BUNDLE_MIN_STRENGTH = 0.2;
const POINTS_PER_FIBRE = 21;
const FALLBACK_COLOR = '#4488ff';

export function fibreCount(strength) {
  return Math.floor(15 * strength) + 3;
}

/** The connected pairs i < j (strictly above the minimum strength), in region-list order. */
export function bundlePairs(ids, matrix) {
  const pairs = [];
  for (let i = 0; i < ids.length; i++) {
    for (let j = i + 1; j < ids.length; j++) {
      const s = matrix[i]?.[j] ?? 0;
      if (s > BUNDLE_MIN_STRENGTH) pairs.push({ from: ids[i], to: ids[j], strength: s });
    }
  }
  return pairs;
}

const jitter = (r) => (random() * 2 - 1) * r;

/** Positions and colours of one bundle's fibres as line segments. */
function bundleGeometry(a, b, colorA, colorB, fibres) {
  const segs = POINTS_PER_FIBRE - 1;
  const positions = new Float32Array(fibres * segs * 6);
  const colors = new Float32Array(fibres * segs * 6);
  const start = new THREE.Vector3();
  const end = new THREE.Vector3();
  const ctrl = new THREE.Vector3();
  const p = new THREE.Vector3();
  const c = new THREE.Color();
  const curve = new THREE.QuadraticBezierCurve3(start, ctrl, end);
  let k = 0;
  for (let f = 0; f < fibres; f++) {
    start.set(a[0] + jitter(0.04), a[1] + jitter(0.04), a[2] + jitter(0.04));
    end.set(b[0] + jitter(0.04), b[1] + jitter(0.04), b[2] + jitter(0.04));
    ctrl.addVectors(start, end).multiplyScalar(0.5);
    ctrl.x += jitter(0.05);
    ctrl.y += 0.1 + 0.15 * random();
    ctrl.z += jitter(0.05);
    for (let s = 0; s < segs; s++) {
      for (const t of [s / segs, (s + 1) / segs]) {
        curve.getPoint(t, p);
        c.copy(colorA).lerp(colorB, t);
        positions[k] = p.x;
        positions[k + 1] = p.y;
        positions[k + 2] = p.z;
        colors[k] = c.r;
        colors[k + 1] = c.g;
        colors[k + 2] = c.b;
        k += 3;
      }
    }
  }
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
  geometry.setAttribute('color', new THREE.BufferAttribute(colors, 3));
  return geometry;
}

/**
 * Builds the bundles into a group named "connectome".
 * Returns {group, bundles: [{from, to, strength, fiberCount, group, material}]}.
 */
export function buildFibreBundles({ ids, centers, colors, matrix }) {
  const group = new THREE.Group();
  group.name = 'connectome';
  const bundles = [];
  for (const pair of bundlePairs(ids, matrix)) {
    const a = centers[pair.from];
    const b = centers[pair.to];
    if (!a || !b) continue;
    const fiberCount = fibreCount(pair.strength);
    const material = new THREE.LineBasicMaterial({
      vertexColors: true, transparent: true, opacity: 0.25 + 0.35 * pair.strength,
      blending: THREE.AdditiveBlending, depthWrite: false,
    });
    const lines = new THREE.LineSegments(
      bundleGeometry(a, b, new THREE.Color(colors[pair.from] || FALLBACK_COLOR), new THREE.Color(colors[pair.to] || FALLBACK_COLOR), fiberCount),
      material,
    );
    const bundleGroup = new THREE.Group();
    bundleGroup.name = `bundle-${pair.from}-${pair.to}`;
    bundleGroup.add(lines);
    group.add(bundleGroup);
    bundles.push({ ...pair, fiberCount, group: bundleGroup, material });
  }
  return { group, bundles };
}
