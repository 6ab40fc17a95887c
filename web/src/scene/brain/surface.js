// The brain's translucent surface coloured by atlas region, the subcortical nuclei, the
// cerebellum, and the faint wireframe outline around the cortex.

import * as THREE from 'three';
import { readBrainShape } from './brain-shape.js';
import { shapeCortexPoint, ellipsoidGrid } from './cortex-shape.js';
import { fractalNoise3 } from './noise.js';
import { atlasIndexOfPoint, regionOfPoint, lookupRegion, ATLAS_RECORDS } from './regions.js';

const SUBCORTICAL_SCALES = [
  ['hippocampus', [1.6, 0.6, 1.2]],
  ['amygdala', [1.1, 0.9, 1.1]],
  ['caudate', [0.8, 0.9, 0.8]],
  ['putamen', [0.7, 0.8, 0.9]],
];
const CEREBELLUM_COLOR = 0x1a0e2a;
const FALLBACK_COLOR = 0x142040;

let current = null;

function surfaceSettings(config) {
  const s = config?.surface || {};
  return { color: s.color ?? FALLBACK_COLOR, opacity: s.opacity ?? 0.04, segments: s.segments ?? 64 };
}

function cortexGeometry(config, shape) {
  const n = shape.meshResolution;
  const regionIndex = new Int16Array((n + 1) * (n + 1));
  const colors = new Float32Array((n + 1) * (n + 1) * 3);
  const palette = new Map();
  const colorOf = (id) => {
    if (!palette.has(id)) palette.set(id, new THREE.Color(lookupRegion(id)?.color || FALLBACK_COLOR));
    return palette.get(id);
  };
  const { positions, index } = ellipsoidGrid(n, shape.cortex, (p, v) => {
    shapeCortexPoint(p, shape);
    const ai = atlasIndexOfPoint(p[0], p[1], p[2], config);
    regionIndex[v] = ai;
    const col = colorOf(ai >= 0 ? ATLAS_RECORDS[ai].id : regionOfPoint(p[0], p[1], p[2], config));
    colors[v * 3] = col.r;
    colors[v * 3 + 1] = col.g;
    colors[v * 3 + 2] = col.b;
  });
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
  geometry.setAttribute('color', new THREE.BufferAttribute(colors, 3));
  geometry.setAttribute('atlasIndex', new THREE.BufferAttribute(regionIndex, 1));
  geometry.setIndex(new THREE.BufferAttribute(index, 1));
  geometry.computeVertexNormals();
  geometry.userData.atlasIndex = regionIndex;
  return geometry;
}

function cerebellumMesh(shape, opacity) {
  const n = shape.meshResolution;
  const [cx, cy, cz] = shape.cerebellumCenter;
  const { positions, index } = ellipsoidGrid(n, shape.cerebellumAxes, (p) => {
    // Folia: fine ridges across the cerebellum, roughened slightly.
    p[1] += Math.sin(p[2] * shape.lobules * Math.PI) * 0.015 + fractalNoise3(8 * p[0], 8 * p[1], 8 * p[2], 3) * 0.008;
    p[0] += cx;
    p[1] += cy;
    p[2] += cz;
  });
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
  geometry.setIndex(new THREE.BufferAttribute(index, 1));
  geometry.computeVertexNormals();
  const material = new THREE.MeshStandardMaterial({
    color: CEREBELLUM_COLOR, transparent: true, opacity, side: THREE.DoubleSide, depthWrite: false, roughness: 0.8,
  });
  const mesh = new THREE.Mesh(geometry, material);
  mesh.name = 'cerebellum';
  return mesh;
}

function subcorticalGroup() {
  const group = new THREE.Group();
  group.name = 'subcortical';
  for (const r of ATLAS_RECORDS) {
    if (r.lobe !== 'subcortical' || !Array.isArray(r.center)) continue;
    const radius = Math.max(0.04, Math.cbrt(Number(r.volume) || 0) * 0.055);
    const color = new THREE.Color(r.color || '#ff9800');
    const mesh = new THREE.Mesh(
      new THREE.SphereGeometry(radius, 20, 14),
      new THREE.MeshStandardMaterial({ color, emissive: color, emissiveIntensity: 0.35, roughness: 0.5 }),
    );
    mesh.name = r.id;
    mesh.position.set(r.center[0], r.center[1], r.center[2]);
    const scale = SUBCORTICAL_SCALES.find(([part]) => r.id.endsWith(part));
    if (scale) mesh.scale.set(...scale[1]);
    group.add(mesh);
  }
  return group;
}

function disposeObject(root) {
  root?.removeFromParent();
  root?.traverse((o) => {
    o.geometry?.dispose();
    if (o.material) [].concat(o.material).forEach((m) => m.dispose());
  });
}

/** Builds the surface (disposing an earlier one). Returns {mesh, geometry, cerebellum, subcortical, dispose}. */
export function createBrainSurface(scene, config) {
  current?.dispose();
  const shape = readBrainShape(config);
  const settings = surfaceSettings(config);
  let mesh;
  let cerebellum = null;
  let subcortical = null;
  if (shape.useRealGeometry) {
    const geometry = cortexGeometry(config, shape);
    const material = new THREE.MeshStandardMaterial({
      vertexColors: true, transparent: true, opacity: settings.opacity + 0.06,
      side: THREE.DoubleSide, depthWrite: false, roughness: 0.7, metalness: 0.05,
    });
    mesh = new THREE.Mesh(geometry, material);
    subcortical = subcorticalGroup();
    cerebellum = cerebellumMesh(shape, settings.opacity + 0.01);
  } else {
    const seg = Math.max(8, settings.segments);
    const geometry = new THREE.SphereGeometry(1, seg, seg);
    geometry.scale(...shape.cortex);
    mesh = new THREE.Mesh(geometry, new THREE.MeshStandardMaterial({
      color: settings.color, transparent: true, opacity: settings.opacity, side: THREE.DoubleSide, depthWrite: false,
    }));
  }
  // Named so whole-brain tints (emotion colour) can find it.
  mesh.name = 'brainSurface';
  for (const o of [mesh, subcortical, cerebellum]) if (o) scene?.add(o);

  const surface = {
    mesh,
    geometry: mesh.geometry,
    cerebellum,
    subcortical,
    dispose() {
      for (const o of [mesh, subcortical, cerebellum]) disposeObject(o);
      if (current === surface) current = null;
    },
  };
  current = surface;
  return surface;
}

/** The cortex geometry of the current surface, or null before one is built. */
export function getBrainSurfaceGeometry() {
  return current ? current.geometry : null;
}

/** Meridians and parallels over the cortex ellipsoid, drawn as one faint line set. */
export function createBrainOutline(scene, config) {
  const o = config?.outline || {};
  const lines = Math.max(2, (o.segments ?? 24) + 1);
  const [a, b, c] = readBrainShape(config).cortex;
  const steps = 64;
  const pts = [];
  const point = (theta, phi) => [Math.sin(theta) * Math.cos(phi) * a, Math.cos(theta) * b, Math.sin(theta) * Math.sin(phi) * c];
  for (let k = 0; k < lines; k++) {
    const phi = (k / (lines - 1)) * 2 * Math.PI;
    const theta0 = (k / (lines - 1)) * Math.PI;
    for (let s = 0; s < steps; s++) {
      // One meridian (fixed azimuth) and one parallel (fixed polar angle) per k.
      pts.push(...point((s / steps) * Math.PI, phi), ...point(((s + 1) / steps) * Math.PI, phi));
      pts.push(...point(theta0, (s / steps) * 2 * Math.PI), ...point(theta0, ((s + 1) / steps) * 2 * Math.PI));
    }
  }
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(new Float32Array(pts), 3));
  const material = new THREE.LineBasicMaterial({
    color: o.color ?? 0x3a5a85, transparent: true, opacity: (o.opacity ?? 0.1) * 0.6, depthWrite: false,
  });
  const group = new THREE.Group();
  group.name = 'brainOutline';
  group.add(new THREE.LineSegments(geometry, material));
  scene?.add(group);
  return group;
}
