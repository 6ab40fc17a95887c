// Daily fatigue: starts every calendar day at 0.2 and after every wake-up.
import { currentDate, now } from '../../lib/clock.js';
import { readJSON, writeJSON } from '../../lib/storage.js';
import { localDateString } from './dates.js';
import { FATIGUE_KEY } from './storage-keys.js';

export const FATIGUE_BASELINE = 0.2;

const clamp01 = (v) => Math.min(1, Math.max(0, v));

export function setFatigue(value) {
  const number = Number(value);
  const clamped = clamp01(Number.isFinite(number) ? number : FATIGUE_BASELINE);
  writeJSON(FATIGUE_KEY, { value: clamped, date: localDateString(currentDate()), updatedAt: now() });
  return clamped;
}

export function getFatigue() {
  try {
    const stored = readJSON(FATIGUE_KEY, null);
    if (!stored || typeof stored !== 'object') return FATIGUE_BASELINE;
    if (stored.date !== localDateString(currentDate())) {
      setFatigue(FATIGUE_BASELINE); // a new day begins rested
      return FATIGUE_BASELINE;
    }
    const value = Number(stored.value);
    if (!Number.isFinite(value) || value === 0) return FATIGUE_BASELINE;
    return clamp01(value);
  } catch {
    return FATIGUE_BASELINE;
  }
}

export function addFatigue(amount = 0.02) {
  const step = Number(amount);
  return setFatigue(getFatigue() + (Number.isFinite(step) ? step : 0));
}

export function resetFatigue() {
  return setFatigue(FATIGUE_BASELINE);
}
