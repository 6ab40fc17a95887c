// The atlas panel ("atlas-panel"): one option button per atlas; choosing one switches the
// atlas and shows its short name and region count. The toolbar button that opens the
// panel belongs to the panel switch; this module fills and wires the panel's content.

import { html } from '../../lib/escape.js';
import { closePanel } from '../../main/panels.js';
import { ATLASES, getCurrentAtlas, setAtlas } from './regions.js';

const ACTIVE_BG = 'rgba(200,147,63,0.12)';
const IDLE_BG = 'rgba(255,255,255,0.03)';
const TEXT = 'var(--text, #e8e8f0)';
const TEXT_2 = 'var(--text-2, #9aa0b4)';

function panelMarkup(current) {
  const options = Object.values(ATLASES).map((a) => html`<button type="button" class="atlas-opt-btn" data-atlas="${a.id}"
    style="display:block;width:100%;text-align:left;margin:6px 0;padding:10px 12px;border-radius:10px;border:1px solid rgba(255,255,255,0.09);cursor:pointer">
    <span style="font-weight:600">${a.name}</span> <span style="opacity:0.7">(${a.shortName})</span>
    <span style="display:block;font-size:12px;opacity:0.7;margin-top:2px">${a.description || `${a.regionCount} 个分区`}</span></button>`);
  return html`<button type="button" id="atlas-close-btn" class="drawer-close" aria-label="关闭">✕</button>
    <h3 style="margin:0 28px 10px 0">🗺️ 脑图谱</h3>
    <p style="margin:0 0 10px">当前：<b id="atlas-current-name">${current.shortName}</b> · <span id="atlas-region-count">${current.regionCount}</span> 个脑区</p>`
    + options.join('');
}

function markChosen(panel, id) {
  for (const b of panel.querySelectorAll('.atlas-opt-btn')) {
    const on = b.dataset.atlas === id;
    b.classList.toggle('active', on);
    b.style.background = on ? ACTIVE_BG : IDLE_BG;
    b.style.color = on ? TEXT : TEXT_2;
  }
}

/** Fills the panel when the page left it empty and wires its close and option buttons. */
export function installAtlasPanel(doc = globalThis.document) {
  const panel = doc?.getElementById('atlas-panel');
  if (!panel || panel.dataset.atlasWired) return null;
  panel.dataset.atlasWired = '1';
  if (!panel.querySelector('.atlas-opt-btn')) panel.innerHTML = panelMarkup(getCurrentAtlas());
  markChosen(panel, getCurrentAtlas().id);

  doc.getElementById('atlas-close-btn')?.addEventListener('click', () => closePanel('atlas-panel'));
  panel.addEventListener('click', (e) => {
    const button = e.target.closest?.('.atlas-opt-btn');
    if (!button || !setAtlas(button.dataset.atlas)) return;
    const atlas = ATLASES[button.dataset.atlas];
    markChosen(panel, atlas.id);
    const name = doc.getElementById('atlas-current-name');
    const count = doc.getElementById('atlas-region-count');
    if (name) name.textContent = atlas.shortName;
    if (count) count.textContent = String(atlas.regionCount);
  });
  return panel;
}
