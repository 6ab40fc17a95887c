// The owner's comings and goings: login hours and the time of the last interaction.
import { currentDate, now } from '../../lib/clock.js';
import { readJSON, readText, writeJSON } from '../../lib/storage.js';
import { localDateString } from './dates.js';
import { INTERACTION_KEY, LOGIN_HISTORY_KEY, OFFSET_KEY } from './storage-keys.js';

/** Two weeks of hourly entries. */
export const LOGIN_HISTORY_LIMIT = 336;

export function recordLogin() {
  const date = currentDate();
  const stored = readJSON(LOGIN_HISTORY_KEY, []);
  const history = Array.isArray(stored) ? stored : [];
  history.push({ hour: date.getHours(), date: localDateString(date), timestamp: now() });
  writeJSON(LOGIN_HISTORY_KEY, history.slice(-LOGIN_HISTORY_LIMIT));
}

export function recordInteraction() {
  writeJSON(INTERACTION_KEY, { timestamp: now(), date: localDateString(currentDate()) });
}

/** Milliseconds of the last recorded interaction, or null when none is stored. */
export function getLastInteractionTime() {
  const stored = readJSON(INTERACTION_KEY, null);
  const ts = stored && typeof stored === 'object' ? Number(stored.timestamp) : NaN;
  return Number.isFinite(ts) && ts > 0 ? ts : null;
}

export function getUserActivePattern() {
  const pattern = { morning: 0, afternoon: 0, evening: 0, night: 0 };
  const history = readJSON(LOGIN_HISTORY_KEY, []);
  if (!Array.isArray(history)) return pattern;
  for (const entry of history) {
    const hour = Number(entry?.hour);
    if (!Number.isFinite(hour)) continue;
    if (hour >= 6 && hour <= 11) pattern.morning++;
    else if (hour >= 12 && hour <= 17) pattern.afternoon++;
    else if (hour >= 18 && hour <= 22) pattern.evening++;
    else pattern.night++;
  }
  return pattern;
}

export function getCircadianOffset() {
  const value = parseInt(readText(OFFSET_KEY, '0'), 10);
  return Number.isFinite(value) ? value : 0;
}
