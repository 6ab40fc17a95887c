// The growth and circadian values that live in local storage and travel with the brain
// state: read into the saved record, written back when a brain is restored or created.
import { readJSON, readText, writeJSON, writeText } from '../../lib/storage.js';

export const FIRST_RUN_KEY = 'veltrix_first_run';
export const STAGE_UPGRADES_KEY = 'veltrix_stage_upgrades';

/** circadian field -> [storage key, default text] */
export const CIRCADIAN_KEYS = {
  offset: ['veltrix_circadian_offset', '0'],
  loginHistory: ['veltrix_login_history', ''],
  fatigue: ['veltrix_fatigue', ''],
  interactionCount: ['veltrix_interaction_count', '0'],
  lastResetDate: ['veltrix_last_reset_date', ''],
};

export function readGrowth() {
  const firstRun = parseInt(readText(FIRST_RUN_KEY, ''), 10);
  const upgrades = readJSON(STAGE_UPGRADES_KEY, []);
  return { firstRun: Number.isFinite(firstRun) ? firstRun : null, upgradeHistory: Array.isArray(upgrades) ? upgrades : [] };
}

export function readCircadian() {
  const out = {};
  for (const [field, [key, fallback]] of Object.entries(CIRCADIAN_KEYS)) out[field] = readText(key, fallback);
  return out;
}

const present = (v) => v !== undefined && v !== null;

/** Writes the values a stored brain carries (only those present). */
export function writeGrowth(growth) {
  if (!growth || typeof growth !== 'object') return;
  if (present(growth.firstRun) && Number.isFinite(Number(growth.firstRun))) writeText(FIRST_RUN_KEY, String(Math.trunc(Number(growth.firstRun))));
  if (Array.isArray(growth.upgradeHistory)) writeJSON(STAGE_UPGRADES_KEY, growth.upgradeHistory);
}

export function writeCircadian(circadian) {
  if (!circadian || typeof circadian !== 'object') return;
  for (const [field, [key]] of Object.entries(CIRCADIAN_KEYS)) {
    const value = circadian[field];
    if (present(value)) writeText(key, typeof value === 'string' ? value : JSON.stringify(value));
  }
}

/** A fresh brain writes the current values back, absent circadian values as their defaults. */
export function rewriteCurrentValues() {
  writeGrowth(readGrowth());
  writeCircadian(readCircadian());
}
