// Region records at both scales and the queries over them. The page uses the one
// catalogue built in regions.js from the real data; tests build their own from fixtures.

import { readBrainShape, insideCerebellum, insideBrainstem } from './brain-shape.js';

const FALLBACK_CORTICAL_ID = 'L_rostralmiddlefrontal';

/**
 * @param {object} data
 * @param {Array} data.lobes the seven lobe records, in order
 * @param {object} data.centers lobe id -> [x, y, z]
 * @param {Array} data.atlasRegions atlas records ({id, lobe, center, ...})
 * @param {Array} data.atlasConnections weighted pairs {f, t, w}
 */
export function createRegionCatalogue({ lobes = [], centers = {}, atlasRegions = [], atlasConnections = [] }) {
  const lobeById = new Map(lobes.map((r) => [r.id, r]));
  const atlasIndex = new Map(atlasRegions.map((r, i) => [r.id, i]));
  const cortical = atlasRegions.filter((r) => r.lobe !== 'subcortical' && Array.isArray(r.center));
  // Centres of the cortical records in one flat array: region-of-point runs per surface vertex.
  const corticalCenters = new Float64Array(cortical.length * 3);
  cortical.forEach((r, i) => corticalCenters.set(r.center.slice(0, 3), i * 3));

  let matrix = null;

  /** The symmetric weight matrix, built on first use; pairs naming an unknown id are skipped. */
  function weights() {
    if (matrix) return matrix;
    const n = atlasRegions.length;
    matrix = new Float64Array(n * n); // doubles: a weight must compare equal to its threshold
    for (const { f, t, w } of atlasConnections) {
      const i = atlasIndex.get(f);
      const j = atlasIndex.get(t);
      if (i === undefined || j === undefined || i === j) continue;
      matrix[i * n + j] = w;
      matrix[j * n + i] = w;
    }
    return matrix;
  }

  function lookup(id) {
    if (id === null || id === undefined) return null;
    const lobe = lobeById.get(id);
    if (lobe) return lobe;
    const i = atlasIndex.get(id);
    return i === undefined ? null : atlasRegions[i];
  }

  function connectionsOf(id, min = 0.1) {
    const i = atlasIndex.get(id);
    if (i === undefined) return [];
    const n = atlasRegions.length;
    const m = weights();
    const out = [];
    for (let j = 0; j < n; j++) {
      const w = m[i * n + j];
      if (j !== i && w > 0 && w >= min) out.push({ regionId: atlasRegions[j].id, region: atlasRegions[j], weight: w });
    }
    return out.sort((a, b) => b.weight - a.weight);
  }

  function strongPairs(min = 0.5) {
    const n = atlasRegions.length;
    const m = weights();
    const out = [];
    for (let i = 0; i < n; i++) {
      if (!Array.isArray(atlasRegions[i].center)) continue;
      for (let j = i + 1; j < n; j++) {
        const w = m[i * n + j];
        if (w > 0 && w >= min && Array.isArray(atlasRegions[j].center)) {
          out.push({ from: atlasRegions[i].id, to: atlasRegions[j].id, weight: w });
        }
      }
    }
    return out;
  }

  /** The lobe centre, else the atlas record's centre, as [x, y, z]; null when neither has one. */
  function centerOf(id) {
    const c = centers[id];
    if (Array.isArray(c)) return c.slice(0, 3);
    const i = atlasIndex.get(id);
    const r = i === undefined ? null : atlasRegions[i];
    return r && Array.isArray(r.center) ? r.center.slice(0, 3) : null;
  }

  /** Cerebellum, then brainstem, then the nearest cortical atlas centre. */
  function regionOfPoint(x, y, z, config) {
    const shape = readBrainShape(config);
    if (insideCerebellum(x, y, z, shape)) return 'cerebellum';
    if (insideBrainstem(x, y, z, shape)) return 'brainstem';
    return cortical.length ? cortical[nearestCortical(x, y, z)].id : FALLBACK_CORTICAL_ID;
  }

  function nearestCortical(x, y, z) {
    let best = 0;
    let bestD = Infinity;
    for (let i = 0, k = 0; i < cortical.length; i++, k += 3) {
      const dx = x - corticalCenters[k];
      const dy = y - corticalCenters[k + 1];
      const dz = z - corticalCenters[k + 2];
      const d = dx * dx + dy * dy + dz * dz;
      if (d < bestD) {
        bestD = d;
        best = i;
      }
    }
    return best;
  }

  /** Index in the atlas list of the region a point belongs to (-1 for cerebellum and brainstem). */
  function atlasIndexOfPoint(x, y, z, config) {
    const id = regionOfPoint(x, y, z, config);
    const i = atlasIndex.get(id);
    return i === undefined ? -1 : i;
  }

  return {
    lobes,
    atlasRegions,
    lookup,
    connectionsOf,
    strongPairs,
    centerOf,
    regionOfPoint,
    atlasIndexOfPoint,
    atlasIndexOf: (id) => (atlasIndex.has(id) ? atlasIndex.get(id) : -1),
  };
}
