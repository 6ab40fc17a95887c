// The unified brain-state snapshot: what the page shows and simulates right now, gathered
// afresh from the other modules. Each source is read in its own guard, so a missing or
// failing one only leaves its field out.
import { currentDate } from '../../lib/clock.js';
import { callFacade, getFacade } from '../../lib/facade.js';
import { lazyExport } from './modules.js';

const isRecord = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

async function guard(fn) {
  try {
    return await fn();
  } catch {
    return undefined;
  }
}

function labelText(selector) {
  const el = globalThis.document?.querySelector(`#region-label ${selector}`);
  const text = el?.textContent?.trim();
  return text || undefined;
}

async function pathologyId() {
  const get = await lazyExport('getCurrentPathology');
  const current = get?.();
  const id = isRecord(current) ? current.id : current;
  return typeof id === 'string' && id && id !== 'normal' ? id : undefined;
}

function hasEEGData(data) {
  if (Array.isArray(data)) return data.length > 0;
  if (!isRecord(data)) return false;
  const electrodes = data.electrodes;
  if (Array.isArray(electrodes)) return electrodes.length > 0;
  return isRecord(electrodes) && Object.keys(electrodes).length > 0;
}

/** Band name to value as text with 2 decimals; a band row contributes its average power. */
export function bandTexts(analysis) {
  if (!isRecord(analysis)) return undefined;
  const bands = {};
  for (const [band, value] of Object.entries(analysis)) {
    const number = typeof value === 'number' ? value : isRecord(value) ? value.avgPower : undefined;
    if (typeof number === 'number' && Number.isFinite(number)) bands[band] = number.toFixed(2);
  }
  return Object.keys(bands).length ? bands : undefined;
}

async function eegRecord() {
  const getData = await lazyExport('getEEGData');
  if (!hasEEGData(getData?.())) return undefined;
  const getBands = await lazyExport('getBandAnalysis');
  const eeg = { active: true };
  const bands = bandTexts(await guard(() => getBands?.()));
  if (bands) eeg.bands = bands;
  return eeg;
}

function snnRecord() {
  const stats = globalThis.window?.__SNN_STATS__;
  if (!isRecord(stats)) return undefined;
  const rate = stats.firingRate;
  return {
    firingRate: typeof rate === 'number' ? rate.toFixed(1) : rate,
    activeNeurons: stats.activeNeurons ?? 0,
    totalNeurons: stats.totalNeurons ?? 1000,
  };
}

async function connectomeRecord() {
  const get = await lazyExport('getConnectomeStats');
  const stats = get?.();
  if (!isRecord(stats)) return undefined;
  return { connections: stats.totalConnections ?? stats.totalBundles ?? 0 };
}

async function viewLevel() {
  const get = await lazyExport('getLODInfo');
  const info = get?.();
  return isRecord(info) ? info.currentLevel ?? 'unknown' : undefined;
}

function userRecord() {
  const user = globalThis.window?.__VELTRIX_USER__;
  if (!isRecord(user)) return undefined;
  // Account records carry `username`; nickname and name win where a record has them.
  return { name: user.nickname || user.name || user.username || '用户', isLoggedIn: true };
}

function emotionRecord() {
  if (typeof getFacade('__emotionEngine')?.getPersonalitySummary !== 'function') return undefined;
  const summary = callFacade('__emotionEngine', 'getPersonalitySummary', [], {});
  return {
    dominantPersonality: summary?.dominantPersonality ?? 'unknown',
    dEmotion: summary?.dEmotion ?? 0,
    stability: summary?.personalityStability ?? 0,
  };
}

function moralRecord() {
  const engine = getFacade('__moralEngine');
  if (typeof engine?.getMoralProfile !== 'function') return undefined;
  const profile = engine.getMoralProfile() || {};
  const foundations = {};
  const given = profile.foundations;
  if (Array.isArray(given)) {
    for (const f of given) if (f?.id) foundations[f.id] = f.value;
  } else if (isRecord(given)) {
    for (const [id, f] of Object.entries(given)) foundations[id] = isRecord(f) ? f.value : f;
  }
  const score = typeof engine.getCompoundOkScore === 'function' ? engine.getCompoundOkScore({}) : undefined;
  return { stage: profile.moralStage ?? 'pre-conventional', foundations, compoundOkScore: score ?? 0.5 };
}

function narrativeRecord() {
  const engine = getFacade('__narrativeEngine');
  if (typeof engine?.getNarrativeState !== 'function') return undefined;
  const state = engine.getNarrativeState() || {};
  const identity = typeof engine.getIdentitySummary === 'function' ? engine.getIdentitySummary() : '';
  return { identity: identity ?? '', stage: state.stage ?? 'unknown', days: state.ageDays ?? 0, selfGap: state.selfGap ?? 0 };
}

function growthRecord() {
  const growth = globalThis.window?.__growthStage;
  if (!isRecord(growth)) return undefined;
  return { stage: growth.name ?? 'unknown', days: growth.days ?? 0 };
}

function put(record, key, value) {
  if (value !== undefined) record[key] = value;
}

/** The snapshot record; never fails. */
export async function serializeUBS() {
  const active = {};
  put(active, 'currentRegion', await guard(() => labelText('.name')));
  put(active, 'regionDesc', await guard(() => labelText('.desc')));
  put(active, 'pathology', await guard(pathologyId));
  put(active, 'eeg', await guard(eegRecord));
  put(active, 'snn', await guard(snnRecord));
  put(active, 'connectome', await guard(connectomeRecord));
  put(active, 'viewLevel', await guard(viewLevel));
  const snapshot = { timestamp: currentDate().toISOString(), active };
  put(snapshot, 'user', await guard(userRecord));
  put(snapshot, 'emotion', await guard(emotionRecord));
  put(snapshot, 'moral', await guard(moralRecord));
  put(snapshot, 'narrative', await guard(narrativeRecord));
  put(snapshot, 'growth', await guard(growthRecord));
  return snapshot;
}

/** A snapshot from its JSON text or record; nothing when the text does not parse. */
export function deserializeUBS(input) {
  let record = input;
  if (typeof input === 'string') {
    try {
      record = JSON.parse(input);
    } catch {
      return undefined;
    }
  }
  if (isRecord(record) && record.emotion !== undefined) {
    callFacade('__emotionEngine', 'setState', [record.emotion]);
  }
  return record;
}
