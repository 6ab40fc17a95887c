// The small emotion capsule in the heads-up display: emoji, label, intensity and a bar.
// Writes only what changed, so an unchanged emotion costs no DOM work per frame.
import { emotionRow } from './emotion-data.js';

const CAPSULE_STYLE = [
  'display:flex', 'align-items:center', 'gap:6px', 'margin-top:6px', 'padding:3px 10px',
  'border-radius:999px', 'background:rgba(10,14,30,0.75)', 'border:1px solid rgba(255,255,255,0.08)',
  'font-size:12px', 'width:max-content', 'transition:transform 0.2s ease',
].join(';');

function part(doc, tag, id, text, style) {
  const el = doc.createElement(tag);
  el.id = id;
  if (text != null) el.textContent = text;
  if (style) el.style.cssText = style;
  return el;
}

/** Builds the capsule (not yet attached). */
export function createIndicator(doc = globalThis.document) {
  const root = part(doc, 'div', 'emotion-indicator', null, CAPSULE_STYLE);
  root.title = '情绪';
  const emoji = part(doc, 'span', 'emotion-emoji', '😌', 'font-size:15px');
  const label = part(doc, 'span', 'emotion-label', '平静', `color:${emotionRow('calm').color};font-weight:600`);
  const intensity = part(doc, 'span', 'emotion-intensity', '50%', 'color:#aab4c8;min-width:30px');
  const bar = part(doc, 'div', 'emotion-bar', null,
    'width:40px;height:3px;border-radius:2px;background:rgba(255,255,255,0.12);overflow:hidden');
  const fill = part(doc, 'div', 'emotion-fill', null, 'height:100%;width:50%');
  bar.appendChild(fill);
  root.append(emoji, label, intensity, bar);
  return { root, emoji, label, intensity, fill, shown: { emotion: 'calm', percent: 50 }, pulseTimer: null };
}

function lighten(hex) {
  const n = parseInt(hex.slice(1), 16);
  const add = Math.round(0.3 * 255);
  const ch = (v) => Math.min(255, v + add).toString(16).padStart(2, '0');
  return `#${ch(n >> 16)}${ch((n >> 8) & 255)}${ch(n & 255)}`;
}

/** Shows an emotion and intensity (0..1); a changed emotion makes the capsule pulse for 200 ms. */
export function showEmotion(indicator, emotion, intensity) {
  const percent = Math.round(intensity * 100);
  const shown = indicator.shown;
  const changed = emotion !== shown.emotion;
  if (!changed && percent === shown.percent && shown.painted) return false;
  const row = emotionRow(emotion);
  if (changed || !shown.painted) {
    indicator.emoji.textContent = row.emoji;
    indicator.label.textContent = row.description;
    indicator.label.style.color = row.color;
    indicator.fill.style.background = `linear-gradient(90deg, ${row.color}, ${lighten(row.color)})`;
  }
  indicator.intensity.textContent = `${percent}%`;
  indicator.fill.style.width = `${percent}%`;
  if (changed) {
    indicator.root.style.transform = 'scale(1.05)';
    clearTimeout(indicator.pulseTimer);
    indicator.pulseTimer = setTimeout(() => {
      indicator.root.style.transform = 'scale(1)';
    }, 200);
  }
  indicator.shown = { emotion, percent, painted: true };
  return true;
}
