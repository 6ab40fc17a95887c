// Heads-up display updates the shell owns. Every update looks its element up and does
// nothing when the page lacks it.
import { setText } from '../lib/escape.js';
import { tierById, tierHudStyle } from '../scene/core/quality.js';

const $ = (id) => globalThis.document?.getElementById(id) || null;
const THOUGHT_CHARS = 30;
const THOUGHT_FADE_MS = 5000;
let thoughtTimer = null;

/** Appends the "quality-tier" item to "hud-panel" (once) showing the current tier. */
export function appendQualityTier(performance) {
  const panel = $('hud-panel');
  if (!panel) return null;
  let item = $('quality-tier');
  if (!item) {
    item = globalThis.document.createElement('div');
    item.id = 'quality-tier';
    panel.appendChild(item);
  }
  showQualityTier(performance, performance.currentTier);
  return item;
}

/** "品质: " + label; a lowered tier is highlighted. */
export function showQualityTier(performance, tierId) {
  const item = $('quality-tier');
  if (!item) return;
  const tier = tierById(performance, tierId);
  const style = tierHudStyle(tier.id, tier.label);
  item.textContent = style.text;
  item.style.opacity = style.opacity;
  item.style.color = style.color;
}

/** The quality button's own label: "⚙ " + tier label. */
export function showQualityButton(performance, tierId) {
  setText('btn-quality', `⚙ ${tierById(performance, tierId).label}`);
}

/** A thought of an engine: a short form in "stat-monologue", the whole text in "ai-thinking" fading later. */
export function showThought(text) {
  const t = text == null ? '' : String(text);
  const chars = [...t];
  setText('stat-monologue', chars.length > THOUGHT_CHARS ? `${chars.slice(0, THOUGHT_CHARS).join('')}…` : t);
  const thinking = $('ai-thinking');
  if (!thinking) return;
  thinking.textContent = t;
  thinking.style.opacity = '1';
  if (thoughtTimer != null) clearTimeout(thoughtTimer);
  thoughtTimer = setTimeout(() => {
    thoughtTimer = null;
    thinking.style.opacity = '0.3';
  }, THOUGHT_FADE_MS);
}
