// One signed-in user's brain: the spiking network, the emotion engine and (when its module
// is there) the digital twin, loaded from the service, saved back as one record when it
// changed, and re-read when the page comes back into view.
import { now, setRepeating, clearRepeating } from '../../lib/clock.js';
import { SpikingNetwork } from '../../sim/network.js';
import { EmotionEngine } from '../../mind/emotion/index.js';
import { getToken } from '../../service/auth/token.js';
import { fetchBrainState, putBrainState } from './state-service.js';
import { readCircadian, readGrowth, rewriteCurrentValues, writeCircadian, writeGrowth } from './local-values.js';
import { createBoundTwin } from './twin-factory.js';
import { EMOTION_CHANGES, NETWORK_CHANGES, TWIN_CHANGES, runningTimes, timesMoved, watchCalls } from './change-watch.js';

export const STATE_VERSION = 2;
export const AUTO_SAVE_INTERVAL = 30000;
export const OWN_SAVE_WINDOW_MS = 5000;
export const HISTORY_LIMIT = 200;
export const ANONYMOUS = 'anonymous';

const isRecord = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const lastEntries = (list, n = HISTORY_LIMIT) => (list && typeof list.length === 'number' ? Array.from(list).slice(-n) : []);
const copy = (v) => (v === undefined ? undefined : structuredClone(v));

function parseTime(value) {
  if (typeof value === 'number') return value;
  if (typeof value === 'string' && value !== '') {
    const ms = /^\d+$/.test(value) ? Number(value) : Date.parse(value);
    return Number.isFinite(ms) ? ms : NaN;
  }
  return NaN;
}

// Durations use the high-resolution timer where there is one (they are measurements, not clock time).
function clockMs() {
  return globalThis.performance?.now?.() ?? now();
}

function newEmotionEngine() {
  try {
    return new EmotionEngine();
  } catch (err) {
    console.warn('[BrainInstance] 情感引擎创建失败:', err?.message || err);
    return null;
  }
}

function defaultCurrentUserId() {
  return globalThis.window?.__VELTRIX_USER__?.id ?? null;
}

export class BrainInstance {
  /**
   * @param {string} userId
   * @param {{getToken?: () => string|null, currentUserId?: () => any}} [deps]
   */
  constructor(userId, deps = {}) {
    this.userId = userId == null || userId === '' ? ANONYMOUS : String(userId);
    this.snn = null;
    this.emotion = null;
    this.emotionSavedAt = null;
    this.twin = null;
    this.lastSavedAt = null;
    this.autoSaveTimer = null;
    this.visibilityHandler = null;
    this.dirty = false;
    this.destroyed = false;
    // True once the service has told what it holds for this user. Until then a fresh brain
    // made after a failed load must not replace the stored one.
    this.serverCopyKnown = false;
    this._deps = { getToken, currentUserId: defaultCurrentUserId, ...deps };
    this._changes = 0;
    this._unwatch = [];
    this._timesAtSave = [0, 0];
    this._storedTwin = null;
    this._loadedUpdatedAt = null;
    this._saving = Promise.resolve();
    this._refusalLogged = false;
    // How long the last load and save took end to end (fetch or send included), and their sizes.
    this.timings = { loadMs: null, loadBytes: null, saveMs: null, saveBytes: null };
  }

  /** Loads the user's brain from the service; a fresh brain when there is none or the load fails. */
  static async load(userId, deps = {}) {
    const started = clockMs();
    const instance = new BrainInstance(userId, deps);
    const token = instance._token();
    let result = { kind: 'failed', message: '没有登录凭据', answered: true };
    if (token) {
      try {
        result = await fetchBrainState(token);
      } catch (err) {
        result = { kind: 'failed', message: err?.message || String(err), answered: false };
      }
    }
    if (result.kind === 'state') {
      try {
        instance._restore(result.state);
        instance.serverCopyKnown = true;
        instance._loadedUpdatedAt = parseTime(result.updatedAt);
      } catch (err) {
        console.warn('[BrainInstance] 云端大脑状态无法恢复，创建空白大脑（不覆盖云端副本）:', err?.message || err);
        instance._fresh();
      }
    } else {
      if (result.kind === 'failed' && !result.answered) {
        console.warn('[BrainInstance] 从服务器加载失败，创建空白大脑:', result.message);
      }
      instance._fresh();
      instance.serverCopyKnown = result.kind === 'empty';
    }
    instance.dirty = false;
    instance._timesAtSave = runningTimes(instance);
    instance.timings.loadMs = clockMs() - started;
    instance.timings.loadBytes = result.bytes ?? null;
    return instance;
  }

  static createAnonymous(deps = {}) {
    const instance = new BrainInstance(ANONYMOUS, deps);
    instance._fresh();
    return instance;
  }

  /** The record stored on the service. */
  serialize() {
    let emotion = {};
    try {
      const saved = this.emotion?.serialize?.();
      if (isRecord(saved)) emotion = saved;
    } catch (err) {
      console.warn('[BrainInstance] 情感状态序列化失败:', err?.message || err);
    }
    return {
      version: STATE_VERSION,
      userId: this.userId,
      savedAt: now(),
      snn: this.snn ? this.snn.serialize() : null,
      emotion,
      digitalTwin: this._twinRecord(),
      growth: readGrowth(),
      circadian: readCircadian(),
    };
  }

  markDirty() {
    this.dirty = true;
    this._changes++;
  }

  /** An explicit save: counts as a change and is sent now. */
  saveNow() {
    this.markDirty();
    return this.saveToServer();
  }

  /** Sends the state; saves run one after another. Resolves to true when the service stored it. */
  saveToServer() {
    const run = this._saving.then(() => this._saveOnce());
    this._saving = run.catch(() => false);
    return run;
  }

  startAutoSave(interval = AUTO_SAVE_INTERVAL) {
    this.stopAutoSave();
    this.autoSaveTimer = setRepeating(() => {
      this._tick();
    }, interval);
    const doc = globalThis.document;
    if (doc?.addEventListener) {
      this.visibilityHandler = () => {
        if (this.destroyed) return;
        if (doc.visibilityState === 'visible') this.reloadFromServer();
        // Leaving the page: what changed since the last tick goes now.
        else if (this.dirty) this.saveToServer();
      };
      doc.addEventListener('visibilitychange', this.visibilityHandler);
    }
  }

  stopAutoSave() {
    clearRepeating(this.autoSaveTimer);
    this.autoSaveTimer = null;
    if (this.visibilityHandler) globalThis.document?.removeEventListener('visibilitychange', this.visibilityHandler);
    this.visibilityHandler = null;
  }

  /** Saves what is pending (used before a sign-out); resolves when done. */
  async flush() {
    this.noticeRunningChanges();
    if (this.dirty) await this.saveToServer();
    else await this._saving;
  }

  /**
   * Re-reads the stored brain and takes it when it is newer than what this page has.
   * Resolves to true when it was applied (and "brain-synced" dispatched).
   */
  async reloadFromServer() {
    try {
      if (this.destroyed) return false;
      if (this.dirty) await this.saveToServer();
      else await this._saving;
      const token = this._token();
      if (!token || this.destroyed) return false;
      return this._applyCloudCopy(await fetchBrainState(token));
    } catch {
      return false;
    }
  }

  destroy() {
    this.stopAutoSave();
    this._setParts({ snn: null, emotion: null, twin: null });
    this.destroyed = true;
  }

  /** Marks dirty when the network or twin ran since the last save. */
  noticeRunningChanges() {
    if (this.destroyed) return;
    if (timesMoved(this._timesAtSave, runningTimes(this))) this.markDirty();
  }

  // --- internals -------------------------------------------------------------------

  _token() {
    try {
      return this._deps.getToken() || null;
    } catch {
      return null;
    }
  }

  _mayWrite() {
    if (!this.serverCopyKnown) {
      if (!this._refusalLogged) console.warn('[BrainInstance] 云端大脑状态未知，暂不上传，以免覆盖已保存的大脑');
      this._refusalLogged = true;
      return false;
    }
    // The token in storage must still be this brain's owner's.
    let current = null;
    try {
      current = this._deps.currentUserId();
    } catch {
      current = null;
    }
    return current != null && String(current) === this.userId;
  }

  async _saveOnce() {
    if (this.destroyed || this.userId === ANONYMOUS) return false;
    const token = this._token();
    if (!token || !this._mayWrite()) return false;
    const changes = this._changes;
    const times = runningTimes(this);
    const started = clockMs();
    let state;
    try {
      state = this.serialize();
    } catch (err) {
      console.warn('[BrainInstance] 保存失败:', err?.message || err);
      return false;
    }
    let result;
    try {
      result = await putBrainState(token, state);
    } catch (err) {
      result = { ok: false, message: err?.message || String(err) };
    }
    if (!result.ok) {
      console.warn('[BrainInstance] 保存失败:', result.message);
      return false;
    }
    this.lastSavedAt = now();
    this.timings.saveMs = clockMs() - started;
    this.timings.saveBytes = result.bytes ?? null;
    this._timesAtSave = times;
    // Changes made while the request was out stay pending for the next save.
    if (this._changes === changes) this.dirty = false;
    return true;
  }

  async _tick() {
    if (this.destroyed) return;
    this.noticeRunningChanges();
    if (!this.serverCopyKnown) await this._confirmServerCopy();
    if (this.dirty && !this.destroyed) await this.saveToServer();
  }

  /** After a failed load: ask again what the service holds before anything is written. */
  async _confirmServerCopy() {
    const token = this._token();
    if (!token) return;
    let result;
    try {
      result = await fetchBrainState(token);
    } catch {
      return;
    }
    if (this.destroyed) return;
    try {
      this._applyCloudCopy(result);
    } catch {
      /* a broken stored copy stays untouched; saving stays off */
    }
  }

  /** Takes a fetched copy when it is newer than this page's; true when applied. */
  _applyCloudCopy(result) {
    if (result.kind === 'empty') this.serverCopyKnown = true;
    if (result.kind !== 'state' || result.updatedAt == null || this.destroyed) return false;
    const at = parseTime(result.updatedAt);
    if (!Number.isFinite(at)) return false;
    if (this.lastSavedAt != null && at <= this.lastSavedAt + OWN_SAVE_WINDOW_MS) return false;
    // The very copy this page loaded (or last took) is no news either.
    if (Number.isFinite(this._loadedUpdatedAt) && at <= this._loadedUpdatedAt) return false;
    console.log('[BrainInstance] 🔄 检测到云端更新，同步本地大脑状态...');
    this._restore(result.state);
    this.lastSavedAt = at;
    this._loadedUpdatedAt = at;
    this.serverCopyKnown = true;
    this.dirty = false;
    this._timesAtSave = runningTimes(this);
    globalThis.window?.dispatchEvent(new CustomEvent('brain-synced', { detail: { from: 'cloud', at: result.updatedAt } }));
    return true;
  }

  _fresh() {
    const snn = new SpikingNetwork().init();
    this._setParts({ snn, emotion: newEmotionEngine(), twin: createBoundTwin(snn) });
    this._storedTwin = null;
    this.emotionSavedAt = null;
    rewriteCurrentValues();
  }

  /** Builds every part from the state first, then swaps them in (throws on a broken state). */
  _restore(state) {
    if (!isRecord(state)) throw new TypeError('大脑状态不是对象');
    const stored = isRecord(state.snn) ? state.snn : null;
    const snn = new SpikingNetwork(isRecord(stored?.config) ? stored.config : {});
    if (stored) snn.restoreFrom(stored);
    else snn.init();
    const emotion = newEmotionEngine();
    if (emotion && isRecord(state.emotion) && Object.keys(state.emotion).length) emotion.restoreFrom(state.emotion);
    const twinState = isRecord(state.digitalTwin) ? state.digitalTwin : null;
    const twin = createBoundTwin(snn, twinState?.params);
    if (twin && twinState) {
      twin.time = Number.isFinite(twinState.time) ? twinState.time : 0;
      for (const key of ['mode', 'lfpHistory', 'firingRateHistory', 'brainActivityMap']) {
        if (twinState[key] !== undefined) twin[key] = copy(twinState[key]);
      }
    }
    this._setParts({ snn, emotion, twin });
    this._storedTwin = twinState ? copy(twinState) : null;
    // When the service's emotion state was saved: an older copy kept in this browser must not replace it.
    const emotionSavedAt = Number(state.emotion?.savedAt);
    this.emotionSavedAt = Number.isFinite(emotionSavedAt) ? emotionSavedAt : null;
    writeGrowth(state.growth);
    writeCircadian(state.circadian);
  }

  _setParts({ snn, emotion, twin }) {
    for (const undo of this._unwatch) undo();
    this._unwatch = [];
    if (this.snn && this.snn !== snn) this.snn.destroy?.();
    if (this.twin && this.twin !== twin) {
      try {
        this.twin.destroy?.();
      } catch {
        /* the old twin goes anyway */
      }
    }
    this.snn = snn;
    this.emotion = emotion;
    this.twin = twin;
    const mark = () => this.markDirty();
    this._unwatch.push(watchCalls(snn, NETWORK_CHANGES, mark), watchCalls(emotion, EMOTION_CHANGES, mark), watchCalls(twin, TWIN_CHANGES, mark));
  }

  _twinRecord() {
    const twin = this.twin;
    if (twin) {
      return {
        params: copy(twin.params) ?? {},
        time: Number.isFinite(twin.time) ? twin.time : 0,
        mode: twin.mode || 'idle',
        lfpHistory: lastEntries(twin.lfpHistory),
        firingRateHistory: lastEntries(twin.firingRateHistory),
        brainActivityMap: { ...(twin.brainActivityMap || {}) },
      };
    }
    // No twin on this page: keep the stored record, with the network's own traces when it ran.
    const stored = this._storedTwin || {};
    const lfp = this.snn ? this.snn.getLFP() : [];
    const rate = this.snn ? this.snn.getPopulationRate() : [];
    return {
      params: copy(stored.params) ?? {},
      time: Number.isFinite(stored.time) ? stored.time : 0,
      mode: typeof stored.mode === 'string' ? stored.mode : 'idle',
      lfpHistory: lastEntries(lfp.length ? lfp : stored.lfpHistory),
      firingRateHistory: lastEntries(rate.length ? rate : stored.firingRateHistory),
      brainActivityMap: isRecord(stored.brainActivityMap) ? { ...stored.brainActivityMap } : {},
    };
  }
}
