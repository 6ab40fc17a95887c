// The circadian part of the heads-up display. Elements are optional: the main page carries
// only "circadian-phase".
import { pad2 } from './dates.js';

const SLEEP_COLOR = '#667';
const GOOD_COLOR = '#3dd68c';

function fatigueColor(value) {
  if (value > 0.7) return '#e74c3c';
  if (value > 0.5) return '#f39c12';
  return GOOD_COLOR;
}

export function renderCircadianHud(status, doc = globalThis.document) {
  if (!doc || !status) return;
  const phaseEl = doc.getElementById('circadian-phase');
  if (phaseEl) {
    phaseEl.textContent = status.phaseName ? `${status.phaseIcon} ${status.phaseName}` : '-';
    phaseEl.title = `时段: ${status.hour}:${pad2(status.minute)} | 进度: ${Math.round(status.progress * 100)}% | 下一阶段: ${status.nextPhaseName || '-'}`;
    for (const cls of [...phaseEl.classList]) if (cls.startsWith('cp-')) phaseEl.classList.remove(cls);
    if (status.phase) phaseEl.classList.add(`cp-${status.phase}`);
    phaseEl.style.color = status.isSleepPhase ? SLEEP_COLOR : GOOD_COLOR;
  }
  const fatigueEl = doc.getElementById('circadian-fatigue');
  if (fatigueEl) {
    fatigueEl.textContent = `疲劳: ${Math.round(status.fatigue * 100)}%`;
    fatigueEl.style.color = fatigueColor(status.fatigue);
  }
  const energyEl = doc.getElementById('circadian-energy');
  if (energyEl) {
    energyEl.textContent = `精力: ${Math.round(status.energy * 100)}%`;
    energyEl.style.color = status.energy < 0.3 ? SLEEP_COLOR : GOOD_COLOR;
  }
}
