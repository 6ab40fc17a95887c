// Points of a multi-scale neuron cloud: scattered through the cortex and cerebellum,
// each labelled with a lobe by a coarse position rule and coloured with its colour.

import { random } from '../../lib/clock.js';
import { LOBES } from '../brain/lobes.js';

/** Lobe index (in LOBES order) of a cloud point by the coarse position rule. */
export function cloudLobeIndex(x, y, z) {
  if (y > 0.2 && z > 0) return 0; // frontal
  if (y > 0.4 && Math.abs(z) < 0.3) return 1; // motor
  if (y > 0.2 && z < 0) return 2; // parietal
  if (Math.abs(x) > 0.4) return 3; // temporal
  if (z < -0.4) return 4; // occipital
  if (y < -0.3 && z < -0.3) return 5; // cerebellum
  return 6; // brainstem
}

function inside(x, y, z) {
  if ((x * x) / 1.2 + (y * y) / 1.44 + (z * z) / 0.72 < 1) return true;
  const cy = y + 0.55;
  const cz = z + 0.6;
  return (x * x) / 0.25 + (cy * cy) / 0.16 + (cz * cz) / 0.09 < 1;
}

const LOBE_RGB = LOBES.map((l) => {
  const n = parseInt(l.color.slice(1), 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];
});

/** Typed arrays for `count` points: positions, colours, sizes, phases, activations, lobe indices. */
export function generateCloudPoints(count, pointSize) {
  const positions = new Float32Array(count * 3);
  const colors = new Float32Array(count * 3);
  const sizes = new Float32Array(count);
  const phases = new Float32Array(count);
  const activations = new Float32Array(count);
  const lobes = new Float32Array(count);
  let x = 0;
  let y = 0;
  let z = 0;
  for (let i = 0; i < count; i++) {
    for (let t = 0; t < 20; t++) {
      x = -1.2 + 2.4 * random();
      y = -1.4 + 2.8 * random();
      z = -1 + 2 * random();
      if (inside(x, y, z)) break;
    }
    const l = cloudLobeIndex(x, y, z);
    const k = i * 3;
    positions[k] = x;
    positions[k + 1] = y;
    positions[k + 2] = z;
    colors[k] = LOBE_RGB[l][0];
    colors[k + 1] = LOBE_RGB[l][1];
    colors[k + 2] = LOBE_RGB[l][2];
    sizes[i] = pointSize * (0.5 + random());
    phases[i] = 2 * Math.PI * random();
    activations[i] = 0.3 * random();
    lobes[i] = l;
  }
  return { positions, colors, sizes, phases, activations, lobes };
}
