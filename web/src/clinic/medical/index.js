// The medical analysis engine and its HUD item. The boot calls installMedicalEngine (start-up
// list "医疗引擎"), installMedicalAnalysis ("医疗分析") and tickMedicalAnalysis every frame.
import { publishFacade } from '../../lib/facade.js';
import { setRepeating } from '../../lib/clock.js';
import { followAnalysis } from '../pathology/index.js';
import {
  analyzeNow, exportDiagnosticReport, getAnalysisHistory, getCognitiveProfile, getLastAnalysis, getMatches,
  getMedicalEngineStatus, hasSignificantMatch, initMedicalAnalysis, initMedicalEngine, listSignatures, onAnalysis,
  setMedicalSources, setPathologyFollower, startMedicalAnalysis, stopMedicalAnalysis,
} from './engine.js';
import { computeCognitiveState7D, formatCognitiveState7D } from './cognitive-state.js';
import { summarizeMatches } from './summary.js';
import { flushMedicalStatus, markMedicalStatusStale, writeMedicalStatus } from './hud.js';

export {
  analyzeNow, exportDiagnosticReport, getAnalysisHistory, getCognitiveProfile, getLastAnalysis, getMatches,
  getMedicalEngineStatus, hasSignificantMatch, initMedicalAnalysis, initMedicalEngine, listSignatures,
  setMedicalSources, startMedicalAnalysis, stopMedicalAnalysis, computeCognitiveState7D, formatCognitiveState7D,
  summarizeMatches,
};
export { PATHOLOGY_SIGNATURES } from './signatures.js';

const STATUS_REFRESH_MS = 30000;
let installed = false;

const readStatus = () => ({ status: getMedicalEngineStatus(), last: getLastAnalysis() });

/** Writes "stat-medical" now (the HUD's periodic refresh). */
export function refreshMedicalStatus() {
  return writeMedicalStatus(getMedicalEngineStatus(), getLastAnalysis());
}

/** Per-frame tick: writes the HUD item once after each analysis. */
export function tickMedicalAnalysis() {
  flushMedicalStatus(readStatus);
}

export function startAnalysis(interval) {
  const ok = startMedicalAnalysis(interval);
  refreshMedicalStatus();
  return ok;
}

export function stopAnalysis() {
  stopMedicalAnalysis();
  refreshMedicalStatus();
}

/** Start-up entry "医疗引擎": the engine, its lead over the pathology view, the HUD and `__medicalEngine`. */
export function installMedicalEngine() {
  initMedicalEngine();
  if (installed) return true;
  installed = true;
  setPathologyFollower(followAnalysis);
  onAnalysis(() => markMedicalStatusStale());
  setRepeating(refreshMedicalStatus, STATUS_REFRESH_MS);
  refreshMedicalStatus();
  publishFacade('__medicalEngine', {
    analyzeNow, startMedicalAnalysis: startAnalysis, stopMedicalAnalysis: stopAnalysis, getLastAnalysis,
    getAnalysisHistory, getMedicalEngineStatus, getCognitiveProfile, exportDiagnosticReport, listSignatures,
    hasSignificantMatch, summarizeMatches, formatCognitiveState7D,
  });
  return true;
}

/** Start-up entry "医疗分析". */
export function installMedicalAnalysis() {
  return initMedicalAnalysis();
}
