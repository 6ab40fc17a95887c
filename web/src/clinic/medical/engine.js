// The medical analysis engine: reads the device band powers and the assimilation estimate,
// derives the cognitive state, matches the signatures, keeps a bounded history, leads the
// pathology view on a strong match and writes the diagnostic report.
import { now, setRepeating, clearRepeating } from '../../lib/clock.js';
import { getDeviceBandPowers } from '../../sim/eeg/device-pipeline.js';
import { PATHOLOGY_SIGNATURES } from './signatures.js';
import { BAND_KEYS } from './dimensions.js';
import { cognitiveProfile, computeCognitiveState7D } from './cognitive-state.js';
import { matchSignatures } from './matching.js';
import { summaryLine } from './summary.js';
import { downloadText } from '../../lib/download.js';
import { buildDiagnosticReport, reportFileName } from './report.js';

export const DEFAULT_INTERVAL_MS = 5000;
export const HISTORY_LIMIT = 100;
export const LEAD_CONFIDENCE = 0.45;
export const SIGNIFICANT_CONFIDENCE = 0.3;
// The estimate before any assimilation has run.
export const NEUTRAL_ESTIMATE = Object.freeze({ firingRate: 1, noiseLevel: 1, excInhibBalance: 1, plasticity: 1, synchrony: 0.5 });

const engine = {
  initialised: false,
  timer: null,
  last: null,
  history: [],
  sources: { bands: getDeviceBandPowers, estimate: () => ({ ...NEUTRAL_ESTIMATE }) },
  follower: null, // (topMatch) => action text; leads the pathology view
  listeners: [],
};

/** Replaces the inputs ({bands, estimate}: functions) — the twin's estimate, or tests. */
export function setMedicalSources(next) {
  for (const key of ['bands', 'estimate']) if (typeof next?.[key] === 'function') engine.sources[key] = next[key];
}

/** fn(topMatch) is called when the best match exceeds the lead threshold; returns what it did. */
export function setPathologyFollower(fn) {
  engine.follower = typeof fn === 'function' ? fn : null;
}

/** fn(analysis) after every stored analysis. Returns a remover. */
export function onAnalysis(fn) {
  engine.listeners.push(fn);
  return () => {
    engine.listeners = engine.listeners.filter((f) => f !== fn);
  };
}

export function initMedicalEngine() {
  if (!engine.initialised) {
    engine.initialised = true;
    console.log('[MedicalEngine] ✅ 智能医疗引擎已初始化 (Phase 11)');
  }
  return true;
}

export function initMedicalAnalysis() {
  console.log('[MedicalAnalysis] ✅ v7.0 医疗分析模块已初始化 (35种病理签名)');
  return true;
}

export function startMedicalAnalysis(interval = DEFAULT_INTERVAL_MS) {
  if (!engine.initialised) return false;
  const ms = Number(interval) > 0 ? Number(interval) : DEFAULT_INTERVAL_MS;
  stopMedicalAnalysis();
  analyzeNow();
  engine.timer = setRepeating(() => analyzeNow(), ms);
  console.log(`[MedicalEngine] 🔬 病理分析已启动 (interval=${ms}ms)`);
  return true;
}

export function stopMedicalAnalysis() {
  if (engine.timer != null) clearRepeating(engine.timer);
  engine.timer = null;
}

function readBands() {
  try {
    return engine.sources.bands() || null;
  } catch (err) {
    console.warn('[MedicalEngine] 读取频段功率失败', err);
    return null;
  }
}

function readEstimate() {
  try {
    return engine.sources.estimate() || null;
  } catch {
    return { ...NEUTRAL_ESTIMATE };
  }
}

/** Analyses the current band powers; null (and nothing stored) when there are none. */
export function analyzeNow() {
  const record = readBands();
  if (!record) return null;
  const raw = BAND_KEYS.map((b) => (Number.isFinite(record[b]) && record[b] > 0 ? record[b] : 0));
  const sum = raw.reduce((a, b) => a + b, 0);
  if (!(sum > 0)) return null;
  const normalizedBands = Object.fromEntries(BAND_KEYS.map((b, i) => [b, raw[i] / sum]));
  const estimate = readEstimate();
  const cognitiveState7D = computeCognitiveState7D(estimate, record);
  const { matches, healthy } = matchSignatures(normalizedBands, cognitiveState7D);
  const topMatch = matches[0] || null;
  const analysis = {
    timestamp: now(),
    normalizedBands,
    cognitiveState: estimate ? { ...estimate } : null,
    cognitiveState7D,
    focusIndex: Number.isFinite(record.focusIndex) ? record.focusIndex : null,
    relaxationIndex: Number.isFinite(record.relaxationIndex) ? record.relaxationIndex : null,
    matches,
    topMatch,
    healthyScore: healthy.confidence,
    summary: summaryLine(matches),
    pathologyAction: null,
  };
  if (topMatch && topMatch.confidence > LEAD_CONFIDENCE && engine.follower) {
    try {
      analysis.pathologyAction = engine.follower(topMatch) || null;
    } catch (err) {
      console.warn('[MedicalEngine] 病理切换失败', err);
    }
  }
  engine.last = analysis;
  engine.history.push(analysis);
  if (engine.history.length > HISTORY_LIMIT) engine.history.splice(0, engine.history.length - HISTORY_LIMIT);
  for (const fn of engine.listeners) {
    try {
      fn(analysis);
    } catch (err) {
      console.warn('[MedicalEngine] 分析回调出错', err);
    }
  }
  return analysis;
}

export function getLastAnalysis() {
  return engine.last;
}

export function getAnalysisHistory(count = 10) {
  const n = Math.max(0, Math.floor(Number(count) || 0));
  return n ? engine.history.slice(-n) : [];
}

export function getMedicalEngineStatus() {
  return {
    active: engine.initialised,
    analyzing: engine.timer != null,
    lastAnalysisTime: engine.last ? engine.last.timestamp : null,
    historyCount: engine.history.length,
    topMatch: engine.last ? engine.last.topMatch : null,
  };
}

export function listSignatures() {
  return Object.entries(PATHOLOGY_SIGNATURES).map(([id, s]) => ({ id, name: s.name, bands: { ...s.bands }, cog: { ...s.cog } }));
}

/** Cognitive profile of the last analysis, or of the current band record before any analysis. */
export function getCognitiveProfile() {
  if (engine.last) return cognitiveProfile(engine.last.cognitiveState7D, engine.last);
  return cognitiveProfile(computeCognitiveState7D(readEstimate(), readBands()), null);
}

export function getMatches(analysis) {
  return Array.isArray(analysis?.matches) ? analysis.matches : [];
}

export function hasSignificantMatch(analysis) {
  const m = getMatches(analysis)[0];
  return !!m && m.confidence > SIGNIFICANT_CONFIDENCE;
}

/** Builds and downloads the report of the last analysis; null without one. */
export function exportDiagnosticReport() {
  if (!engine.last) {
    console.warn('[MedicalEngine] ⚠️ 无分析数据可导出');
    return null;
  }
  const text = buildDiagnosticReport(engine.last, engine.history.length);
  downloadText(reportFileName(now()), text);
  console.log('[MedicalEngine] 📄 诊断报告已导出');
  return text;
}

/** Back to the uninitialised start (tests). */
export function resetMedicalEngine() {
  stopMedicalAnalysis();
  engine.initialised = false;
  engine.last = null;
  engine.history = [];
  engine.follower = null;
  engine.listeners = [];
  engine.sources = { bands: getDeviceBandPowers, estimate: () => ({ ...NEUTRAL_ESTIMATE }) };
}
