// Page controls wired before the sign-in gate (search, tour, keys, quality, screenshot,
// panel chrome) and the panel buttons wired behind it.
import { currentDate } from '../lib/clock.js';
import { installRegionSearch } from '../scene/brain/search.js';
import { installShortcuts } from './shortcuts.js';
import { bindPanelButton, wirePanelChrome } from './panels.js';
import { showQualityButton, showQualityTier } from './hud.js';
import { applyQualityTier } from '../scene/core/render-loop.js';
import { nextTierId } from '../scene/core/quality.js';
import { downloadScreenshot } from '../scene/core/screenshot.js';

const $ = (id) => globalThis.document?.getElementById(id) || null;

/** Toolbar buttons that toggle a side panel (wired behind the sign-in gate). */
export const PANEL_BUTTONS = [
  ['btn-ai', 'ai-panel'],
  ['btn-pathology', 'pathology-panel'],
  ['btn-atlas', 'atlas-panel'],
  ['btn-fc', 'fc-panel'],
  ['btn-bci', 'bci-panel'],
  ['btn-twin', 'twin-panel'],
  ['btn-community', 'community-panel'],
  ['btn-perf', 'perf-panel'],
  ['btn-export', 'export-panel'],
  ['btn-lang', 'lang-panel'],
  ['btn-offline', 'offline-panel'],
];

export function wireTourControls(brain) {
  const toggle = $('tour-toggle');
  const prev = $('tour-prev');
  const next = $('tour-next');
  const progress = $('tour-progress');
  if (!toggle || !prev || !next || !progress) return false;
  brain.on('tourStart', () => {
    toggle.textContent = '■ 停止';
    toggle.classList.add('is-touring');
    progress.hidden = false;
  });
  brain.on('tourStep', ({ region, index, total }) => {
    progress.textContent = `${index + 1}/${total} ${region?.name ?? ''}`;
  });
  brain.on('tourEnd', () => {
    toggle.textContent = '▶ 开始';
    toggle.classList.remove('is-touring');
    progress.textContent = '';
  });
  toggle.addEventListener('click', () => {
    if (brain.tour?.running) brain.stopTour();
    else brain.startTour();
  });
  prev.addEventListener('click', () => brain.prevStep());
  next.addEventListener('click', () => brain.nextStep());
  return true;
}

export function wireQualityButton(brain) {
  const button = $('btn-quality');
  if (!button) return;
  const perf = brain.config.performance;
  showQualityButton(perf, perf.currentTier);
  button.addEventListener('click', () => {
    const tier = applyQualityTier(nextTierId(perf.currentTier));
    showQualityTier(perf, tier.id);
    showQualityButton(perf, tier.id);
  });
}

export function wireScreenshotButton(brain) {
  $('btn-screenshot')?.addEventListener('click', () => {
    try {
      downloadScreenshot(brain, currentDate());
    } catch (err) {
      console.warn('[Screenshot] 截图失败:', err);
    }
  });
}

/** Step 40 of the boot. */
export function wirePageControls(brain, deps) {
  installRegionSearch(brain);
  wireTourControls(brain);
  installShortcuts(brain, deps);
  wireQualityButton(brain);
  wireScreenshotButton(brain);
  wirePanelChrome();
}

/** Step 45: the panel buttons and the error-log button. */
export function wirePanelButtons({ toggleErrorPanel }) {
  for (const [buttonId, panelId] of PANEL_BUTTONS) {
    if (bindPanelButton(buttonId, panelId)) $(buttonId)?.removeAttribute('aria-disabled');
  }
  const errorLog = $('btn-error-log');
  if (errorLog && toggleErrorPanel) {
    errorLog.addEventListener('click', () => toggleErrorPanel());
    errorLog.removeAttribute('aria-disabled');
  }
}
