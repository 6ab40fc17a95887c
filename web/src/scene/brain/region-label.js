// The floating label that names the region under the pointer (and the flight target).
// Uses the page's "region-label" element; creates one when the page has none.

import './brain-ui.css';

function labelElement() {
  const doc = globalThis.document;
  if (!doc?.body) return null;
  let el = doc.getElementById('region-label');
  if (!el) {
    el = doc.createElement('div');
    el.id = 'region-label';
    doc.body.appendChild(el);
  }
  // A page label without its parts gets them, so the three fields always have a home.
  for (const part of ['color-dot', 'name', 'desc']) {
    if (!el.querySelector(`.${part}`)) {
      const child = doc.createElement(part === 'color-dot' ? 'span' : 'div');
      child.className = part;
      el.appendChild(child);
    }
  }
  return el;
}

/** Shows name, description and colour at page position (x, y). */
export function showRegionLabel(name, desc, color, x, y) {
  const el = labelElement();
  if (!el) return;
  el.querySelector('.name').textContent = name == null ? '' : String(name);
  el.querySelector('.desc').textContent = desc == null ? '' : String(desc);
  el.querySelector('.color-dot').style.background = color || '';
  el.style.left = `${Math.round(Number(x) || 0)}px`;
  el.style.top = `${Math.round(Number(y) || 0)}px`;
  el.classList.add('visible');
}

export function hideRegionLabel() {
  globalThis.document?.getElementById('region-label')?.classList.remove('visible');
}
