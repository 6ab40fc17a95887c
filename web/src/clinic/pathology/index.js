// Pathology: the disorder catalogue, the current disorder with its lesion overlay, the
// pathology panel and the effects of a change (bleeding, EEG profile). The boot calls
// installPathology(brain) from the start-up list ("病理系统").
import { setFrameUpdate } from '../../main/frame-step.js';
import { setFeatureHook } from '../../main/feature-hooks.js';
import { closePanel } from '../../main/panels.js';
import { DISEASE_CATEGORIES } from './categories.js';
import { getDiseaseDetail, getDiseasesByCategory, getPathologyModels, isKnownDisease } from './models.js';
import {
  getCurrentPathology, getCurrentPathologyId, initPathology, isChosenByUser, setPathology, updatePathology,
} from './pathology.js';
import { applyPathologyEffects } from './effects.js';
import { buildPathologyPanel, renderPathologyPanel, selectCategory, showSuggestion } from './panel.js';

export {
  DISEASE_CATEGORIES, initPathology, setPathology, updatePathology, getPathologyModels, getDiseasesByCategory,
  getCurrentPathology, getDiseaseDetail, getCurrentPathologyId, isChosenByUser,
};

let brainRef = null;

/** Refreshes the panel and the effects for the current disorder. */
export function refreshPathologyPanel() {
  const id = getCurrentPathologyId();
  applyPathologyEffects(id);
  renderPathologyPanel(id);
}

/**
 * The one path every switch takes (panel, key P, the analysis): through the facade when
 * it is there, so "pathologyChange" is emitted and its listener refreshes panel and effects.
 */
export function choosePathology(id, options = {}) {
  if (!isKnownDisease(id)) return false;
  if (options.source !== 'analysis') showSuggestion(null);
  if (brainRef) return brainRef.setPathology(id, options);
  if (!setPathology(id, options)) return false;
  refreshPathologyPanel();
  return true;
}

/**
 * The analysis's best match ({diseaseId, diseaseName, confidence}) leads the view unless
 * the user chose a disorder: then it is only shown as a suggestion in the panel.
 * Returns "switched", "suggested", "same" or "ignored" (no match or not in the catalogue).
 */
export function followAnalysis(match) {
  if (!match || !isKnownDisease(match.diseaseId)) return 'ignored';
  if (match.diseaseId === getCurrentPathologyId()) {
    showSuggestion(null);
    renderPathologyPanel(getCurrentPathologyId());
    return 'same';
  }
  if (isChosenByUser()) {
    showSuggestion({ id: match.diseaseId, name: match.diseaseName, confidence: match.confidence });
    renderPathologyPanel(getCurrentPathologyId());
    return 'suggested';
  }
  return choosePathology(match.diseaseId, { source: 'analysis' }) ? 'switched' : 'ignored';
}

/** Start-up entry: overlay in the brain's scene, facade hook-up, frame slot, key P refresh, panel. */
export function installPathology(brain) {
  if (!brain) return false;
  initPathology(brain.scene, brain.config);
  brainRef = brain;
  brain.pathology = { setPathology, getCurrentPathology, get currentId() { return getCurrentPathologyId(); } };
  brain.on('pathologyChange', () => refreshPathologyPanel());
  setFrameUpdate('pathology', (step, t) => updatePathology(t));
  // The key P switch goes through the facade, whose event already refreshed everything.
  setFeatureHook('refreshPathologyPanel', () => renderPathologyPanel(getCurrentPathologyId()));
  const panel = globalThis.document?.getElementById('pathology-panel');
  buildPathologyPanel(panel, { onClose: () => closePanel('pathology-panel') });
  globalThis.window?.addEventListener('pathology-category-select', (e) => {
    selectCategory(e.detail);
    renderPathologyPanel(getCurrentPathologyId());
  });
  globalThis.window?.addEventListener('pathology-disease-select', (e) => choosePathology(e.detail));
  refreshPathologyPanel();
  console.log('[Pathology] 病理系统已就绪');
  return true;
}
