// The region information sidebar ("info-sidebar"): opened by a click on a region.

import './brain-ui.css';
import { lookupRegion } from './regions.js';
import { LOBE_IDS } from './lobes.js';
import { openPanel, closePanel } from '../../main/panels.js';
import { regionSidebarMarkup } from './sidebar-markup.js';


let tractHighlighter = null;

/** The fibre-tract display registers here to light the tracts of an opened atlas region. */
export function setTractHighlighter(fn) {
  tractHighlighter = typeof fn === 'function' ? fn : null;
}

function sidebarElement() {
  const doc = globalThis.document;
  if (!doc?.body) return null;
  let el = doc.getElementById('info-sidebar');
  if (!el) {
    el = doc.createElement('aside');
    el.id = 'info-sidebar';
    doc.body.appendChild(el);
  }
  if (!el.querySelector('.drawer-close')) {
    const close = doc.createElement('button');
    close.type = 'button';
    close.className = 'drawer-close';
    close.setAttribute('aria-label', '关闭');
    close.textContent = '✕';
    el.prepend(close);
  }
  const close = el.querySelector('.drawer-close');
  if (!close.dataset.regionSidebar) {
    close.dataset.regionSidebar = '1';
    close.addEventListener('click', () => closeRegionSidebar());
  }
  let body = el.querySelector('.sidebar-content, .region-sidebar-body');
  if (!body) {
    body = doc.createElement('div');
    body.className = 'region-sidebar-body';
    el.appendChild(body);
  }
  return { el, body };
}

/** Fills and opens the sidebar for a region record (or id). Returns false for an unknown region. */
export function openRegionSidebar(region) {
  const record = typeof region === 'string' ? lookupRegion(region) : region;
  if (!record || !record.id) return false;
  const parts = sidebarElement();
  if (!parts) return false;
  parts.body.innerHTML = regionSidebarMarkup(record);
  parts.el.dataset.regionId = record.id;
  // The panel switch closes the AI, pathology and EEG panels with every other one.
  openPanel('info-sidebar');
  const isAtlasRegion = !LOBE_IDS.includes(record.id);
  if (tractHighlighter && isAtlasRegion) {
    try {
      tractHighlighter(record.id);
    } catch (err) {
      console.warn('[Region] 纤维束高亮失败', err);
    }
  }
  return true;
}

export function closeRegionSidebar() {
  closePanel('info-sidebar');
}
