// Region lookup for every module: the seven lobes first, then the fine-scale atlas.
// Also the atlas choice ("brain:atlasChanged") and the region a point of the brain belongs to.

import { LOBES, LOBE_CENTERS } from './lobes.js';
import { ATLAS_CATALOGUE, DEFAULT_ATLAS } from './atlas-catalogue.js';
import { createRegionCatalogue } from './region-catalogue.js';
import { emitBrainEvent } from '../../lib/events.js';
import { ATLAS_REGIONS, ATLAS_CONNECTIONS } from './atlas-data.js';

/** The atlas records in their fixed order (the index used by surface labels and matrices). */
export const ATLAS_RECORDS = ATLAS_REGIONS;
const ATLAS_PAIRS = ATLAS_CONNECTIONS;

const catalogue = createRegionCatalogue({
  lobes: LOBES,
  centers: LOBE_CENTERS,
  atlasRegions: ATLAS_RECORDS,
  atlasConnections: ATLAS_PAIRS,
});

/** The atlas catalogue by id; the default atlas carries its region list. */
export const ATLASES = Object.fromEntries(
  Object.entries(ATLAS_CATALOGUE).map(([id, entry]) => [
    id,
    entry.hasRegionList ? { ...entry, regions: ATLAS_RECORDS } : { ...entry },
  ]),
);

let currentAtlas = DEFAULT_ATLAS;

/** The lobe record with that id, else the atlas record, else null. */
export function lookupRegion(id) {
  return catalogue.lookup(id);
}

/** Other atlas regions joined to id with weight >= min, strongest first: [{regionId, region, weight}]. */
export function getAtlasConnections(id, min = 0.1) {
  return catalogue.connectionsOf(id, min);
}

/** Every atlas pair i < j with weight >= min and both centres: [{from, to, weight}]. */
export function getStrongPairs(min = 0.5) {
  return catalogue.strongPairs(min);
}

/** The centre to fly to: the lobe centre or the atlas record's centre; null when unknown. */
export function getRegionCenter(id) {
  return catalogue.centerOf(id);
}

/** Region id of a point: "cerebellum", "brainstem" or the nearest cortical atlas region. */
export function regionOfPoint(x, y, z, config) {
  return catalogue.regionOfPoint(x, y, z, config);
}

/** Index into the atlas list for a point (-1 for cerebellum, brainstem or no atlas). */
export function atlasIndexOfPoint(x, y, z, config) {
  return catalogue.atlasIndexOfPoint(x, y, z, config);
}

export function getCurrentAtlas() {
  return ATLASES[currentAtlas];
}

/** Switches the atlas; a known id announces "brain:atlasChanged" and returns true. */
export function setAtlas(id) {
  const atlas = Object.prototype.hasOwnProperty.call(ATLASES, id) ? ATLASES[id] : null;
  if (!atlas) {
    console.warn('[Atlas] 未知图谱: ', id);
    return false;
  }
  currentAtlas = id;
  emitBrainEvent('atlasChanged', { atlas: id, name: atlas.name, regionCount: atlas.regionCount });
  return true;
}
