// The configuration record: one mutable record of sections shared by reference by
// every module of the main page. createConfig() builds a fresh record from the
// defaults; CONFIG is the page's own record.
import { SCENE_SECTIONS } from './config-scene.js';
import { ENGINE_SECTIONS } from './config-engines.js';
import { NEUROTRANSMITTERS } from '../scene/brain/atlas-data.js';

/** A fresh configuration record with every section at its default (nothing shared with other records). */
export function createConfig() {
  return structuredClone({
    ...SCENE_SECTIONS,
    neurotransmitters: NEUROTRANSMITTERS,
    ...ENGINE_SECTIONS,
  });
}

function isPlainObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

/**
 * Merges a partial configuration into a record, one level deep: a section that is an
 * object on both sides gets the given fields copied over its own; anything else
 * (arrays, numbers, a section the record lacks) replaces the value. Returns the record.
 */
export function mergeConfig(record, patch) {
  if (!isPlainObject(patch)) return record;
  for (const key of Object.keys(patch)) {
    const given = patch[key];
    if (isPlainObject(record[key]) && isPlainObject(given)) Object.assign(record[key], given);
    else record[key] = given;
  }
  return record;
}

export const CONFIG = createConfig();
