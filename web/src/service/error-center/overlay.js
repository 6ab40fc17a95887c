// A centred card over the whole page, shared by the burst, network and 3D-context overlays.
// Texts go in as text nodes only.
import { injectStyles } from './styles.js';

/**
 * @param {object} spec
 * @param {string} spec.id element id
 * @param {string} spec.icon
 * @param {string} spec.title
 * @param {string[]} spec.lines paragraph lines (joined with line breaks)
 * @param {{id: string, label: string, link?: boolean, onClick: () => void}[]} spec.buttons
 * @param {{id: string, text: string}} [spec.status] a status line above the buttons
 * @param {boolean} [spec.dim=true] darken the page behind the card
 * @returns {HTMLElement|null} the overlay, or null without a document body
 */
export function showOverlay({ id, icon, title, lines, buttons, status, dim = true }) {
  const doc = globalThis.document;
  if (!doc?.body) return null;
  injectStyles();
  doc.getElementById(id)?.remove();

  const overlay = doc.createElement('div');
  overlay.id = id;
  overlay.className = 'eh-overlay';
  if (!dim) {
    overlay.style.background = 'transparent';
    overlay.style.pointerEvents = 'none';
  }
  const card = doc.createElement('div');
  card.className = 'eh-card';
  card.style.pointerEvents = 'auto';

  const iconEl = doc.createElement('div');
  iconEl.className = 'eh-icon';
  iconEl.textContent = icon;
  const titleEl = doc.createElement('h3');
  titleEl.textContent = title;
  const text = doc.createElement('p');
  lines.forEach((line, i) => {
    if (i > 0) text.appendChild(doc.createElement('br'));
    text.appendChild(doc.createTextNode(line));
  });
  card.append(iconEl, titleEl, text);

  if (status) {
    const statusEl = doc.createElement('p');
    statusEl.id = status.id;
    statusEl.textContent = status.text;
    if (status.color) statusEl.style.color = status.color;
    card.appendChild(statusEl);
  }
  for (const b of buttons) {
    const button = doc.createElement('button');
    button.type = 'button';
    button.id = b.id;
    button.textContent = b.label;
    if (b.link) button.className = 'eh-link';
    button.addEventListener('click', b.onClick);
    card.appendChild(button);
  }
  overlay.appendChild(card);
  doc.body.appendChild(overlay);
  return overlay;
}

export function removeOverlay(id) {
  globalThis.document?.getElementById(id)?.remove();
}
