// The dream fields of the heads-up display. Each element is optional.
import { STAGE_LABELS } from './dream-data.js';

const DREAMING = '#9b59b6';

function field(doc, id, text, color) {
  const el = doc.getElementById(id);
  if (!el) return;
  el.textContent = text;
  if (color !== undefined) el.style.color = color;
}

/** Status listener: stage, cycle, memories, N3 and REM figures. */
export function renderDreamHud(status, doc = globalThis.document) {
  if (!doc || !status) return;
  const label = STAGE_LABELS[status.currentStage] || '-';
  let stageColor = '#667';
  if (status.isDreaming) stageColor = DREAMING;
  else if (status.currentStage === 'complete') stageColor = '#3dd68c';
  field(doc, 'dream-stage', `梦境: ${label}`, stageColor);
  field(doc, 'dream-cycle', `周期: ${status.cycleCount}`);
  field(doc, 'dream-memories', `记忆: ${status.totalMemoriesConsolidated}`);
  field(doc, 'dream-n3-info', `N3巩固: ${status.n3Consolidated}条✕${status.n3CreativeDreams}梦`,
    status.n3Consolidated > 0 ? '#a855f7' : '');
  const score = Number(status.remCreativityScore) || 0;
  field(doc, 'dream-rem-info', `REM创造: ${Math.round(score * 100)}% ${status.remArchetype || ''}`.trim(),
    score > 0.5 ? '#f59e0b' : '');
}

/** One line per finished stage: "{label} | {first 40 characters of its summary}". */
export function renderStageLine(stage, summary, doc = globalThis.document) {
  const text = typeof summary === 'string' && summary ? summary.slice(0, 40) : '...';
  field(doc, 'dream-status', `${STAGE_LABELS[stage] || stage} | ${text}`, DREAMING);
}
