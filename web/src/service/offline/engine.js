// The offline engine: whether the network is there, the user's offline switch, and the sync
// queue sent to the service in batches. Entries leave the queue only when the service
// confirms them; a failed send (no answer, or an answer with `error` such as the desktop
// build's offline notice) keeps them for the next try.
import { fetchWithRetry } from '../error-center/index.js';
import { now } from '../../lib/clock.js';
import { callFacade } from '../../lib/facade.js';
import { emitBrainEvent } from '../../lib/events.js';
import { getToken } from '../auth/token.js';
import { CACHE_VERSION, CATEGORY_NAMES, MIN_ENTRY_AGE_MS, SYNC_CATEGORIES, SYNC_TIMEOUT } from './categories.js';
import { createSyncQueue } from './sync-queue.js';

const state = {
  networkOnline: globalThis.navigator?.onLine !== false,
  offlineMode: false,
  lastSync: null,
  queue: createSyncQueue(),
  running: Promise.resolve(),
};

export function isNetworkOnline() {
  return state.networkOnline;
}

export function isOfflineMode() {
  return state.offlineMode;
}

/** Follows the platform's network: each change is announced as "brain:networkChange". */
export function setNetworkOnline(online) {
  state.networkOnline = Boolean(online);
  if (state.networkOnline) state.offlineMode = false;
  else state.offlineMode = true;
  emitBrainEvent('networkChange', { online: state.networkOnline });
}

export function enableOfflineMode() {
  if (state.offlineMode) return;
  state.offlineMode = true;
  emitBrainEvent('offlineModeChange', { offlineMode: true });
}

export function disableOfflineMode() {
  if (!state.offlineMode) return;
  state.offlineMode = false;
  emitBrainEvent('offlineModeChange', { offlineMode: false });
}

/** Appends to a category's list (an unknown category changes nothing). */
export function queueSync(category, data) {
  return state.queue.add(category, data);
}

export function getSyncStatus() {
  return { total: state.queue.total(), backlog: state.queue.backlog(), lastSync: state.lastSync };
}

export function getSystemOfflineStatus() {
  const level = state.networkOnline ? 'full' : 'local';
  return {
    networkOnline: state.networkOnline,
    offlineMode: state.offlineMode,
    capabilities: {
      camera: level,
      microphone: level,
      thinking: level,
      tts: level,
      sync: state.networkOnline ? 'full' : 'unavailable',
    },
    cacheStatus: CACHE_VERSION,
    syncQueueLength: state.queue.total(),
  };
}

/** One entry to its path; resolves to null when confirmed, else the reason it was not. */
async function sendEntry(category, entry, token) {
  const response = await fetchWithRetry(SYNC_CATEGORIES[category].path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: JSON.stringify(entry.data),
    timeout: SYNC_TIMEOUT,
    retries: 1,
    description: `同步: ${category}`,
  });
  if (!response) return '服务无应答';
  let answer = null;
  try {
    answer = await response.json();
  } catch {
    return '应答无效';
  }
  if (!answer || typeof answer !== 'object') return '应答无效';
  return answer.error ? String(answer.error) : null;
}

async function runSync(force) {
  if (!state.networkOnline) return { success: false, reason: 'offline' };
  const results = Object.fromEntries(CATEGORY_NAMES.map((name) => [name, 0]));
  const token = getToken();
  const pending = CATEGORY_NAMES.reduce((n, name) => n + state.queue.due(name, force, MIN_ENTRY_AGE_MS).length, 0);
  if (pending && !token) return { success: false, reason: '未登录', results };
  let reason = null;
  for (const name of CATEGORY_NAMES) {
    if (reason) break;
    const confirmed = [];
    for (const entry of state.queue.due(name, force, MIN_ENTRY_AGE_MS)) {
      reason = await sendEntry(name, entry, token);
      // The first failure ends the run: the rest would meet the same service.
      if (reason) break;
      confirmed.push(entry);
      results[name]++;
    }
    state.queue.remove(name, confirmed);
  }
  state.queue.save();
  if (!reason) state.lastSync = now();
  callFacade('__branchClient', 'sendData', ['sync_complete', { results, timestamp: now() }]);
  return reason ? { success: false, reason, results } : { success: true, results };
}

/**
 * Sends the queued entries (force: all of them, else those older than a minute), one at a
 * time. Runs one after another, so two callers never send the same entry twice.
 */
export function syncAll(force = false) {
  const run = state.running.then(() => runSync(Boolean(force)));
  state.running = run.catch(() => undefined);
  return run.catch((err) => ({ success: false, reason: err?.message || String(err) }));
}

/** The window facade. */
export const offlineEngine = {
  getSystemOfflineStatus,
  enableOfflineMode,
  disableOfflineMode,
  isNetworkOnline,
  isOfflineMode,
  queueSync,
  syncAll,
  getSyncStatus,
};

/** Test support: a queue re-read from storage and the flags back to their start. */
export function resetOfflineEngineForTests() {
  state.networkOnline = globalThis.navigator?.onLine !== false;
  state.offlineMode = false;
  state.lastSync = null;
  state.queue = createSyncQueue();
  state.running = Promise.resolve();
}
