// The region-neuron record set: one entry per neuron with position, region, colour, size,
// activation and phase, as typed arrays. Lobes share the total by volume. The lobes'
// records are interleaved in proportion, so every prefix (the lower densities show a
// prefix) holds every lobe in its share.

import { random } from '../../lib/clock.js';
import { LOBES, LOBE_CENTERS } from '../brain/lobes.js';
import { readBrainShape } from '../brain/brain-shape.js';
import { lookupRegion, regionOfPoint } from '../brain/regions.js';
import { createLobePlacement } from './lobe-placement.js';

const FALLBACK_WEIGHTS = { frontal: 25, motor: 12, parietal: 18, temporal: 15, occipital: 12, cerebellum: 12, brainstem: 6 };

/** The number in a volume text ("~180 cm³" -> 180), else the lobe's fallback weight, else 10. */
export function lobeWeight(lobe) {
  const m = typeof lobe.volume === 'number' ? [String(lobe.volume)] : String(lobe.volume ?? '').match(/\d+(\.\d+)?/);
  const w = m ? Number(m[0]) : NaN;
  return Number.isFinite(w) && w > 0 ? w : FALLBACK_WEIGHTS[lobe.id] ?? 10;
}

/** Records per lobe: floor(weight / sum x total), in lobe order. */
export function lobeQuotas(lobes, total) {
  const weights = lobes.map(lobeWeight);
  const sum = weights.reduce((a, b) => a + b, 0);
  return weights.map((w) => Math.floor((w / sum) * total));
}

/** Lobe index for each slot so that any prefix holds each lobe close to its share. */
export function interleave(quotas) {
  const total = quotas.reduce((a, b) => a + b, 0);
  const order = new Uint8Array(total);
  const used = new Array(quotas.length).fill(0);
  for (let k = 0; k < total; k++) {
    let best = -1;
    let bestFill = Infinity;
    for (let l = 0; l < quotas.length; l++) {
      if (used[l] >= quotas[l]) continue;
      const fill = (used[l] + 0.5) / quotas[l];
      if (fill < bestFill) {
        bestFill = fill;
        best = l;
      }
    }
    order[k] = best;
    used[best]++;
  }
  return order;
}

function hexToRgb(hex, out, k) {
  const n = parseInt(String(hex || '#4488ff').replace('#', ''), 16);
  out[k] = ((n >> 16) & 255) / 255;
  out[k + 1] = ((n >> 8) & 255) / 255;
  out[k + 2] = (n & 255) / 255;
}

/** A fresh record set for the configuration (randomness from the shared clock module). */
export function generateNeuronRecords(config) {
  const lobes = Array.isArray(config?.regions) && config.regions.length ? config.regions : LOBES;
  const centers = config?.regionCenters || LOBE_CENTERS;
  const n = config?.neurons || {};
  const total = Math.max(0, Math.floor(n.totalCount ?? 15000));
  const minSize = n.minSize ?? 0.15;
  const maxSize = n.maxSize ?? 0.5;
  const shape = readBrainShape(config);
  const placement = createLobePlacement(lobes.map((l) => l.id), centers, shape);

  const positions = new Float32Array(total * 3);
  const colors = new Float32Array(total * 3);
  const sizes = new Float32Array(total);
  const activations = new Float32Array(total);
  const phases = new Float32Array(total);
  const regionIds = new Array(total);

  const order = interleave(lobeQuotas(lobes, total));
  const p = [0, 0, 0];
  for (let i = 0; i < total; i++) {
    let regionId;
    let color;
    if (i < order.length) {
      const lobe = lobes[order[i]];
      placement.randomPointInLobe(lobe.id, p);
      regionId = lobe.id;
      color = lobe.color;
    } else {
      // The few left over by rounding: anywhere inside, named by the region there.
      for (let tries = 0; tries < 50; tries++) {
        placement.randomPointInBrain(p);
        regionId = regionOfPoint(p[0], p[1], p[2], config);
        if (lookupRegion(regionId)) break;
        regionId = placement.lobeOfPoint(p[0], p[1], p[2]) || lobes[0].id;
      }
      color = lookupRegion(regionId)?.color;
    }
    positions.set(p, i * 3);
    hexToRgb(color, colors, i * 3);
    regionIds[i] = regionId;
    sizes[i] = minSize + (maxSize - minSize) * random();
    activations[i] = 0.3 * random();
    phases[i] = 2 * Math.PI * random();
  }
  return { count: total, positions, colors, sizes, activations, phases, regionIds };
}
