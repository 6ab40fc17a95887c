// Opens the dream sheet in the page's shared sheet and wires its one button.
import { closeSheet, openSheet } from '../../main/panels.js';
import { showToast } from '../../service/error-center/index.js';
import {
  getDreamExperienceSummary, getDreamThemes, isAsleep, startFullSleep,
} from './engine.js';
import { dreamSheetMarkup, SHEET_TITLE, SLEEP_BUTTON_ID } from './panel.js';

let defaultCycles = () => 2;

export function setSheetCycles(getCycles) {
  if (typeof getCycles === 'function') defaultCycles = getCycles;
}

function sleepNow() {
  if (isAsleep()) {
    showToast('🌙 已经在梦境中', 'info');
    return;
  }
  closeSheet();
  showToast('🌙 进入完整睡眠周期…', 'info');
  startFullSleep({ cycles: defaultCycles() });
}

export function openDreamSheet() {
  const markup = dreamSheetMarkup(getDreamExperienceSummary(), getDreamThemes(8), isAsleep());
  openSheet(SHEET_TITLE, markup, { [`#${SLEEP_BUTTON_ID}`]: sleepNow });
}
