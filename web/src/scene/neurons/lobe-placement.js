// Where a lobe's neurons go: the cerebellum and brainstem by their solids, the five cortical
// lobes by the nearest lobe centre inside the cortex (mirrored, so both hemispheres get each
// lobe). Also the random point anywhere inside the brain used for filler neurons.

import { random } from '../../lib/clock.js';
import { insideBrain, insideCerebellum, insideBrainstem, insideCortex } from '../brain/brain-shape.js';

/**
 * @param {string[]} lobeIds the lobe ids in order
 * @param {object} centers lobe id -> [x, y, z]
 * @param {object} shape from readBrainShape
 */
export function createLobePlacement(lobeIds, centers, shape) {
  const cortical = lobeIds.filter((id) => id !== 'cerebellum' && id !== 'brainstem' && Array.isArray(centers[id]));

  /** The lobe a point inside the brain belongs to, or null outside it. */
  function lobeOfPoint(x, y, z) {
    if (insideCerebellum(x, y, z, shape)) return 'cerebellum';
    if (insideBrainstem(x, y, z, shape)) return 'brainstem';
    if (!insideCortex(x, y, z, shape)) return null;
    let best = null;
    let bestD = Infinity;
    const ax = Math.abs(x);
    for (const id of cortical) {
      const c = centers[id];
      const dx = ax - Math.abs(c[0]);
      const dy = y - c[1];
      const dz = z - c[2];
      const d = dx * dx + dy * dy + dz * dz;
      if (d < bestD) {
        bestD = d;
        best = id;
      }
    }
    return best;
  }

  function boxOf(lobeId) {
    if (lobeId === 'cerebellum') {
      const [a, b, c] = shape.cerebellumAxes;
      const [x, y, z] = shape.cerebellumCenter;
      return [x - a, x + a, y - b, y + b, z - c, z + c];
    }
    if (lobeId === 'brainstem') {
      const r = shape.brainstemRadius;
      const h = shape.brainstemHeight;
      const [x, y, z] = shape.brainstemCenter;
      return [x - r, x + r, y - h, y + h, z - r, z + r];
    }
    const [a, b, c] = shape.cortex;
    return [-a, a, -b, b, -c, c];
  }

  function sampleBox(box, out) {
    out[0] = box[0] + (box[1] - box[0]) * random();
    out[1] = box[2] + (box[3] - box[2]) * random();
    out[2] = box[4] + (box[5] - box[4]) * random();
    return out;
  }

  /** A random point inside the brain (the cortex box first, then a shell of the cortex). */
  function randomPointInBrain(out = [0, 0, 0]) {
    const box = boxOf('cortex');
    for (let i = 0; i < 200; i++) {
      sampleBox(box, out);
      if (insideBrain(out[0], out[1], out[2], shape)) return out;
    }
    const u = 2 * random() - 1;
    const phi = 2 * Math.PI * random();
    const r = 0.4 + 0.3 * random();
    const s = Math.sqrt(1 - u * u);
    const [a, b, c] = shape.cortex;
    out[0] = s * Math.cos(phi) * a * r;
    out[1] = u * b * r;
    out[2] = s * Math.sin(phi) * c * r;
    return out;
  }

  /** A random point inside the lobe; after 1000 misses (practically never) any point inside the brain. */
  function randomPointInLobe(lobeId, out = [0, 0, 0]) {
    const box = boxOf(lobeId);
    for (let i = 0; i < 1000; i++) {
      sampleBox(box, out);
      if (lobeOfPoint(out[0], out[1], out[2]) === lobeId) return out;
    }
    return randomPointInBrain(out);
  }

  return { lobeOfPoint, randomPointInLobe, randomPointInBrain };
}
