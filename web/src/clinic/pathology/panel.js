// The pathology panel: category tabs, the disease list, and the current disorder's name,
// description and symptoms. Built from the catalogue with DOM nodes (texts as plain text).
import './pathology-panel.css';
import { DISEASE_CATEGORIES } from './categories.js';
import { DISEASES } from './catalogue.js';
import { getDiseasesByCategory } from './models.js';
import { el } from '../../lib/dom.js';

const GOLD = '#f1c40f';
const view = { panel: null, category: '', suggestion: null };

/** Fills the panel container once with its sections; later refreshes rewrite them. */
export function buildPathologyPanel(panel, { onClose } = {}) {
  if (!panel) return null;
  panel.textContent = '';
  const close = el('button', { type: 'button', class: 'panel-close', 'aria-label': '关闭' }, '✕');
  close.addEventListener('click', () => onClose?.());
  panel.append(
    close,
    el('h3', { class: 'pathology-title' }, '🦠 脑病变 / 病理模式'),
    el('div', { id: 'pathology-category-tabs', class: 'pathology-tabs', role: 'tablist' }),
    el('div', { id: 'pathology-disease-list', class: 'pathology-list' }),
    el('div', { id: 'pathology-name', class: 'pathology-name' }),
    el('div', { id: 'pathology-desc', class: 'pathology-desc' }),
    el('div', { id: 'pathology-symptoms', class: 'pathology-symptoms' }),
    el('div', { id: 'pathology-suggestion', class: 'pathology-suggestion', hidden: '' }),
  );
  panel.addEventListener('click', (event) => {
    const tab = event.target.closest?.('[data-category]');
    if (tab) {
      globalThis.window?.dispatchEvent(new CustomEvent('pathology-category-select', { detail: tab.dataset.category }));
      return;
    }
    const item = event.target.closest?.('[data-disease]');
    if (item) globalThis.window?.dispatchEvent(new CustomEvent('pathology-disease-select', { detail: item.dataset.disease }));
  });
  view.panel = panel;
  return panel;
}

export function selectCategory(id) {
  view.category = typeof id === 'string' && DISEASE_CATEGORIES.some((c) => c.id === id) ? id : '';
}

export function getSelectedCategory() {
  return view.category;
}

/** The analysis's lead while the user's own choice is shown ({id, name, confidence}), or null. */
export function showSuggestion(suggestion) {
  view.suggestion = suggestion || null;
}

function colorText(n) {
  return `#${Number(n).toString(16).padStart(6, '0')}`;
}

function renderTabs(box) {
  box.textContent = '';
  const all = el('button', { type: 'button', class: 'pathology-tab', role: 'tab', dataset: { category: '' } }, '📋 全部');
  if (!view.category) Object.assign(all.style, { background: GOLD, color: '#111' });
  box.append(all);
  for (const c of DISEASE_CATEGORIES) {
    const tab = el('button', { type: 'button', class: 'pathology-tab', role: 'tab', title: c.desc, dataset: { category: c.id } }, `${c.icon} ${c.name}`);
    if (view.category === c.id) Object.assign(tab.style, { border: `1px solid ${c.color}`, color: c.color });
    tab.setAttribute('aria-selected', String(view.category === c.id));
    box.append(tab);
  }
}

function renderList(box, current) {
  box.textContent = '';
  const list = view.category
    ? getDiseasesByCategory(view.category)
    : Object.entries(DISEASES).filter(([id]) => id !== 'normal').map(([id, d]) => ({ id, ...d }));
  if (!list.length) return;
  const entries = [{ id: 'normal', icon: '✅', name: '正常' }, ...list];
  for (const d of entries) {
    const item = el('button', { type: 'button', class: 'pathology-item', dataset: { disease: d.id } }, `${d.icon} ${d.name}`);
    if (d.id === current) {
      item.classList.add('current');
      Object.assign(item.style, { background: GOLD, color: '#111' });
    } else if (d.color != null) {
      item.style.borderLeft = `3px solid ${colorText(d.color)}`;
    }
    box.append(item);
  }
}

/** Rewrites every section for the current disorder id. Does nothing without the panel. */
export function renderPathologyPanel(currentId) {
  const panel = view.panel;
  if (!panel) return false;
  const d = DISEASES[currentId] || DISEASES.normal;
  const q = (id) => panel.querySelector(`#${id}`);
  q('pathology-name').textContent = `${d.icon} ${d.name}`;
  q('pathology-desc').textContent = d.desc;
  const symptoms = q('pathology-symptoms');
  symptoms.textContent = '';
  for (const s of d.symptoms || []) symptoms.append(el('span', { class: 'symptom-tag' }, s));
  renderTabs(q('pathology-category-tabs'));
  renderList(q('pathology-disease-list'), currentId);
  const hint = q('pathology-suggestion');
  const s = view.suggestion;
  hint.hidden = !s;
  hint.textContent = s ? `🔬 分析提示: ${s.name} (${Math.round(s.confidence * 100)}%) — 当前显示为您选择的病理` : '';
  return true;
}

export function resetPathologyPanel() {
  view.panel = null;
  view.category = '';
  view.suggestion = null;
}
