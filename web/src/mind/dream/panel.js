// The "🌙 梦境体验" sheet. Dream texts may come from the chat model, so every value goes
// through the escaping template; only this file's own literals are markup.
import { html, trusted } from '../../lib/escape.js';

export const SHEET_TITLE = '🌙 梦境体验';
export const SLEEP_BUTTON_ID = 'dream-sleep-now';

const CHIP = 'display:inline-block;margin:2px 4px 2px 0;padding:2px 8px;border-radius:10px;background:rgba(155,89,182,0.18);color:#d8b4fe;font-size:12px;';

/**
 * @param {{lastDream: string, quality: object, totalDreamNights: number}} summary
 * @param {{theme: string, frequency: number}[]} themes
 * @param {boolean} asleep
 */
export function dreamSheetMarkup(summary, themes, asleep) {
  const last = summary.lastDream
    ? html`<p class="dream-last" style="line-height:1.6;color:#e0d4ff;">「${summary.lastDream.slice(0, 200)}」</p>`
    : html`<p class="dream-last" style="color:#aaa;">尚未做过梦</p><p class="dream-hint" style="color:#667;font-size:12px;">睡眠时会自动入梦</p>`;
  const chips = themes.length
    ? themes.slice(0, 8).map((t) => html`<span class="dream-chip" style="${CHIP}">${t.theme} ×${t.frequency}</span>`).join('')
    : html`<span class="dream-no-theme" style="color:#667;">尚无梦境主题</span>`;
  const quality = Math.round((Number(summary.quality?.overall) || 0) * 100);
  const button = asleep
    ? html`<button id="${SLEEP_BUTTON_ID}" class="dream-sleep-btn ctrl-btn" disabled style="margin-top:12px;opacity:0.6;">💤 正在梦境中…</button>`
    : html`<button id="${SLEEP_BUTTON_ID}" class="dream-sleep-btn ctrl-btn" style="margin-top:12px;">🌙 立即入梦 (完整睡眠周期)</button>`;
  return html`<div class="dream-sheet">
  <h4 style="margin:4px 0;">最近的梦</h4>${trusted(last)}
  <h4 style="margin:12px 0 4px;">梦境主题</h4><div class="dream-themes">${trusted(chips)}</div>
  <div class="dream-stats" style="margin-top:12px;color:#ccc;font-size:13px;">
    <span class="dream-quality">梦境质量: ${quality}%</span> ·
    <span class="dream-nights">梦境夜数: ${summary.totalDreamNights}</span> ·
    <span class="dream-theme-count">主题数: ${summary.quality?.totalThemes ?? themes.length}</span>
  </div>
  ${trusted(button)}
</div>`;
}
