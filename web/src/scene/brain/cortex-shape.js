// The steps that turn an ellipsoid grid into a cortex: the fissure between the hemispheres,
// the main grooves and ridge, and the gyri. Pure arithmetic, so it is testable without a GPU.

import { fractalNoise3 } from './noise.js';

/**
 * Shapes one point of the cortex ellipsoid in place. `p` is [x, y, z]; `shape` comes from
 * readBrainShape. The steps run in a fixed order, each seeing the result of the one before.
 */
export function shapeCortexPoint(p, shape) {
  const [a, b, c] = shape.cortex;
  const s = shape.sulcusDepth;
  let [x, y, z] = p;

  // Longitudinal fissure: push the points near the midline apart.
  const F = shape.fissureDepth * (1 - (y * y) / (b * b));
  const gap = 0.15 * F;
  if (y > 0.05 && Math.abs(x) < gap) {
    const push = (1 - Math.abs(x) / gap) * 0.12;
    x += x < 0 ? -push : push;
  }

  // Lateral sulcus along a line rising from back to front.
  let y0 = -0.1 + (0.2 * (z + c)) / (2 * c);
  if (Math.abs(y - y0) < 0.06 && z > -0.3 && z < 0.4 && Math.abs(x) > 0.15) {
    y -= (1 - Math.abs(y - y0) / 0.06) * s;
  }

  // Central groove across the top.
  if (Math.abs(z - 0.05) < 0.05 && y > 0.2) y -= (1 - Math.abs(z - 0.05) / 0.05) * s * 0.8;

  // Second groove just behind it, near the midline.
  if (Math.abs(z + 0.02) < 0.04 && y > 0.15 && Math.abs(x) < 0.35) {
    y -= (1 - Math.abs(z + 0.02) / 0.04) * s * 0.7;
  }

  // Occipital ridge at the back.
  if (z < -0.25 && Math.abs(x) < 0.3 && y > -0.3 && y < 0.15) {
    y0 = -0.05 + (0.15 * (z + c)) / (2 * c);
    if (Math.abs(y - y0) < 0.04) y += (1 - Math.abs(y - y0) / 0.04) * s * 0.55;
  }

  // Medial groove on the inner faces.
  if (Math.abs(x) < 0.3 && y > 0.2 && y < 0.7) {
    const z0 = -0.08 + 0.3 * y;
    if (Math.abs(z - z0) < 0.045) z += (1 - Math.abs(z - z0) / 0.045) * s * 0.5;
  }

  // Gyri: ridges from banded noise, pulled inwards along the radius.
  const g = shape.gyrification;
  if (g > 0) {
    const q = fractalNoise3(3.5 * x, 3.5 * y, 3.5 * z, 6);
    const k = Math.abs(Math.sin(q * shape.gyrusCount * Math.PI));
    const f = k ** 0.3;
    const len = Math.hypot(x, y, z);
    if (len > 0) {
      const d = (-g * (1 - f) * f) / len;
      x += x * d;
      y += y * d;
      z += z * d;
    }
  }

  p[0] = x;
  p[1] = y;
  p[2] = z;
  return p;
}

/** Vertex positions and triangle indices of an (n+1) x (n+1) latitude-longitude grid on an ellipsoid. */
export function ellipsoidGrid(n, [a, b, c], visit) {
  const count = (n + 1) * (n + 1);
  const positions = new Float32Array(count * 3);
  const p = [0, 0, 0];
  let k = 0;
  for (let i = 0; i <= n; i++) {
    const theta = (i / n) * Math.PI;
    const st = Math.sin(theta);
    const ct = Math.cos(theta);
    for (let j = 0; j <= n; j++) {
      const phi = (j / n) * 2 * Math.PI;
      p[0] = st * Math.cos(phi) * a;
      p[1] = ct * b;
      p[2] = st * Math.sin(phi) * c;
      if (visit) visit(p, k / 3);
      positions[k] = p[0];
      positions[k + 1] = p[1];
      positions[k + 2] = p[2];
      k += 3;
    }
  }
  const index = new Uint32Array(n * n * 6);
  let t = 0;
  for (let i = 0; i < n; i++) {
    for (let j = 0; j < n; j++) {
      const v0 = i * (n + 1) + j;
      const v1 = v0 + n + 1;
      index[t++] = v0;
      index[t++] = v1;
      index[t++] = v0 + 1;
      index[t++] = v1;
      index[t++] = v1 + 1;
      index[t++] = v0 + 1;
    }
  }
  return { positions, index };
}
