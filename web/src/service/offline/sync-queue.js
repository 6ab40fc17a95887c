// The sync queue: one list per category of {data, timestamp}, kept in local storage after
// every change. An entry leaves only when the service has confirmed it.
import { now } from '../../lib/clock.js';
import { readJSON, writeJSON } from '../../lib/storage.js';
import { CATEGORY_NAMES, QUEUE_KEY } from './categories.js';

function emptyQueue() {
  return Object.fromEntries(CATEGORY_NAMES.map((name) => [name, []]));
}

const isEntry = (e) => e !== null && typeof e === 'object' && 'data' in e && Number.isFinite(e.timestamp);

export function createSyncQueue() {
  const lists = emptyQueue();
  // A stored record replaces the empty lists of the categories it has; anything unreadable is skipped.
  const stored = readJSON(QUEUE_KEY, null);
  if (stored && typeof stored === 'object') {
    for (const name of CATEGORY_NAMES) {
      if (Array.isArray(stored[name])) lists[name] = stored[name].filter(isEntry);
    }
  }

  const save = () => writeJSON(QUEUE_KEY, lists);

  return {
    /** Appends to a known category; false (nothing changed) for an unknown one. */
    add(category, data) {
      if (!Object.prototype.hasOwnProperty.call(lists, category)) return false;
      lists[category].push({ data: data === undefined ? null : data, timestamp: now() });
      save();
      return true;
    },
    /** The entries of a category that a sync should send (all with force, else the older ones). */
    due(category, force, minAge) {
      const list = lists[category] || [];
      return force ? [...list] : list.filter((e) => now() - e.timestamp > minAge);
    },
    /** Removes exactly these entries (by identity) and stores the queue. */
    remove(category, entries) {
      if (!entries.length || !lists[category]) return;
      const gone = new Set(entries);
      lists[category] = lists[category].filter((e) => !gone.has(e));
      save();
    },
    backlog() {
      return Object.fromEntries(CATEGORY_NAMES.map((name) => [name, lists[name].length]));
    },
    total() {
      return CATEGORY_NAMES.reduce((sum, name) => sum + lists[name].length, 0);
    },
    save,
  };
}
