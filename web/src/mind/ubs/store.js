// The brain-state store: keeps the emotion engine's saved state in IndexedDB across page
// loads, restores it at start, saves it on a timer and when the page goes away.
import { clearTimer, now, setTimer } from '../../lib/clock.js';
import { defineDatabase } from '../../lib/idb.js';
import { readJSON, removeKey, writeJSON } from '../../lib/storage.js';

export const UBS_DB_NAME = 'Veltrix_UBS';
export const UBS_STORE = 'brain_state';
export const UBS_RECORD_ID = 'brain_state';
export const AUTO_SAVE_INTERVAL = 30000;
const CHANGE_KEY_CHARS = 200;
// The webview drops IndexedDB writes begun while the page unloads, so the unload save is
// also written synchronously here and moved into the database at the next start.
export const UNLOAD_JOURNAL_KEY = 'veltrix_ubs_unload';

export const ubsDb = defineDatabase({
  name: UBS_DB_NAME,
  version: 1,
  upgrade(db) {
    if (!db.objectStoreNames.contains(UBS_STORE)) db.createObjectStore(UBS_STORE, { keyPath: 'id' });
  },
  userId: () => globalThis.window?.__VELTRIX_USER__?.id ?? null,
});

let openReported = false;

async function database() {
  const db = await ubsDb.open();
  if (!db && globalThis.indexedDB && !openReported) {
    openReported = true;
    console.warn('[UBS] DB 打开失败:', ubsDb.name);
  }
  return db;
}

/** Writes the state as the one record; true on success, false otherwise. */
export async function saveBrainState(state) {
  if (!state || typeof state !== 'object') return false;
  if (!(await database())) return false;
  const key = await ubsDb.put(UBS_STORE, { ...state, id: UBS_RECORD_ID, updatedAt: now() });
  return key !== null;
}

/** The stored state without its `id` and `updatedAt`, or nothing. */
export async function loadBrainState() {
  if (!(await database())) return undefined;
  const record = await ubsDb.get(UBS_STORE, UBS_RECORD_ID, null);
  if (!record) return undefined;
  const { id, updatedAt, ...state } = record;
  return state;
}

const loop = { timer: null, lastKey: null, source: null, running: false };
let unloadHandler = null;

function serializeSource(source) {
  try {
    return source.serialize();
  } catch (err) {
    console.warn('[UBS] 状态序列化失败:', err);
    return null;
  }
}

function startLoop(source, interval) {
  stopLoop();
  loop.source = source;
  loop.running = true;
  const pass = async () => {
    loop.timer = null;
    const state = serializeSource(source);
    if (state) {
      const key = JSON.stringify(state).slice(0, CHANGE_KEY_CHARS);
      if (key !== loop.lastKey && (await saveBrainState(state))) loop.lastKey = key;
    }
    if (loop.running && loop.source === source) loop.timer = setTimer(pass, interval);
  };
  loop.timer = setTimer(pass, interval);
}

function stopLoop() {
  loop.running = false;
  loop.source = null;
  clearTimer(loop.timer);
  loop.timer = null;
}

const savedAtOf = (state) => (Number.isFinite(Number(state?.savedAt)) ? Number(state.savedAt) : -Infinity);

/** Whether two saved states hold the same brain, whenever each was written. */
function sameState(a, b) {
  if (!a || !b) return false;
  try {
    return JSON.stringify({ ...a, savedAt: 0 }) === JSON.stringify({ ...b, savedAt: 0 });
  } catch {
    return false;
  }
}

/** Whether restoring `state` would bring the source something: saved later than `notAfter`, and different. */
function addsToSource(state, source, notAfter) {
  if (Number.isFinite(notAfter) && savedAtOf(state) <= notAfter) return false;
  return !sameState(state, serializeSource(source));
}

/** The state written at the last unload for this database, when it is newer than `stored`. */
async function newerUnloadState(stored) {
  const journal = readJSON(UNLOAD_JOURNAL_KEY, null);
  // Another user's database keeps its journal until that user's next start.
  if (!journal || journal.db !== ubsDb.name) return null;
  removeKey(UNLOAD_JOURNAL_KEY);
  const state = journal.state;
  if (!state || typeof state !== 'object') return null;
  if (stored && savedAtOf(stored) > savedAtOf(state)) return null;
  await saveBrainState(state);
  return state;
}

function installUnloadSave(source) {
  const target = globalThis.window;
  if (!target?.addEventListener) return;
  if (unloadHandler) target.removeEventListener('pagehide', unloadHandler);
  unloadHandler = () => {
    const state = serializeSource(source);
    if (!state) return;
    if (ubsDb.name) writeJSON(UNLOAD_JOURNAL_KEY, { db: ubsDb.name, state });
    saveBrainState(state);
  };
  // "pagehide" fires on every unload, including pages kept for back/forward navigation.
  target.addEventListener('pagehide', unloadHandler);
}

/**
 * Restores the source from the stored state and keeps saving it. A stored state saved at or
 * before `notAfter` (the time of the state the source already holds) is not restored.
 * @param {{serialize: () => object, restoreFrom: (state: object) => boolean}} source
 * @returns {Promise<{restored: boolean, state: object|undefined, stop: () => void}>}
 */
export async function initBrainStateStore(source, { autoSaveInterval = AUTO_SAVE_INTERVAL, notAfter = null } = {}) {
  if (!source) return { restored: false, state: undefined, stop: () => {} };
  const stored = await loadBrainState();
  const state = (await newerUnloadState(stored)) || stored;
  let restored = false;
  if (state && !addsToSource(state, source, notAfter)) {
    console.log('[UBS] 本地状态不比已加载的新，保留已加载状态');
  } else if (state) {
    try {
      restored = source.restoreFrom(state) === true;
    } catch {
      restored = false;
    }
    if (restored) {
      const p = state.personality || {};
      console.log('[UBS] 🧠 大脑状态已恢复 | 人格:', p.dominant, '| 交互:', p.totalInteractions);
    }
  } else {
    console.log('[UBS] 无持久化状态，使用初始状态');
  }
  startLoop(source, autoSaveInterval);
  installUnloadSave(source);
  return {
    restored,
    state,
    stop: () => {
      if (loop.source === source) stopLoop();
    },
  };
}

/** The boot's log line for the outcome of the store's start. */
export function restoreLogLine({ restored, state }) {
  if (!restored) return '[Phase C] 无已有记忆，从零开始';
  const savedAt = Number(state?.savedAt);
  const when = Number.isFinite(savedAt) && savedAt > 0 ? ` (上次保存: ${new Date(savedAt).toLocaleString()})` : '';
  return `[Phase C] 🧠 大脑记忆已恢复${when}`;
}

/** Stops the loop and forgets the unload handler (tests). */
export function resetBrainStateStore() {
  stopLoop();
  loop.lastKey = null;
  if (unloadHandler) globalThis.window?.removeEventListener('pagehide', unloadHandler);
  unloadHandler = null;
}
