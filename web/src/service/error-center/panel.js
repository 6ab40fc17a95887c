// The error log panel: the last 20 records, newest first, with clear and retry-all.
import { LEVEL_COLORS, LEVEL_COLOR_OTHER, PANEL_ROWS, Z_TOP } from './constants.js';
import { clearErrorLog, getErrorLog, onLogChange } from './log.js';
import { retryAll } from './network.js';
import { showToast } from './notices.js';

export const PANEL_ID = 'error-panel';

let enabled = true;
let visible = false;

/** Turned off by initErrorHandler({errorPanel: false}). */
export function setPanelEnabled(on) {
  enabled = Boolean(on);
}

export function isPanelVisible() {
  return visible;
}

function button(doc, id, label, onClick, extra = {}) {
  const b = doc.createElement('button');
  b.type = 'button';
  b.id = id;
  b.textContent = label;
  Object.assign(b.style, {
    cursor: 'pointer',
    border: '1px solid rgba(120, 140, 255, 0.35)',
    borderRadius: '6px',
    background: 'rgba(74, 140, 247, 0.12)',
    color: '#cfd8ff',
    fontSize: '12px',
    padding: '4px 10px',
    ...extra,
  });
  b.addEventListener('click', onClick);
  return b;
}

/** Builds the panel once (hidden); null without a document body. */
export function ensurePanel() {
  const doc = globalThis.document;
  if (!doc?.body) return null;
  let panel = doc.getElementById(PANEL_ID);
  if (panel) return panel;
  panel = doc.createElement('div');
  panel.id = PANEL_ID;
  Object.assign(panel.style, {
    position: 'fixed',
    bottom: '140px',
    right: '16px',
    width: '320px',
    maxHeight: '300px',
    overflowY: 'auto',
    zIndex: String(Z_TOP - 1),
    display: visible ? 'block' : 'none',
    boxSizing: 'border-box',
    padding: '10px 12px',
    borderRadius: '10px',
    background: 'rgba(12, 14, 30, 0.95)',
    border: '1px solid rgba(231, 76, 60, 0.35)',
    color: '#dfe6ff',
    fontSize: '12px',
    boxShadow: '0 8px 32px rgba(0, 0, 0, 0.5)',
  });

  const header = doc.createElement('div');
  Object.assign(header.style, { display: 'flex', justifyContent: 'space-between', alignItems: 'center', marginBottom: '8px' });
  const title = doc.createElement('strong');
  title.textContent = '⚠ 错误日志';
  header.append(
    title,
    button(doc, 'error-panel-close', '✕', () => toggleErrorPanel(false), { border: 'none', background: 'none', fontSize: '14px' }),
  );

  const list = doc.createElement('div');
  list.id = 'error-panel-list';

  const actions = doc.createElement('div');
  Object.assign(actions.style, { display: 'flex', gap: '8px', marginTop: '8px' });
  actions.append(
    button(doc, 'error-panel-clear', '清除日志', () => {
      clearErrorLog();
      showToast('错误日志已清除', 'info');
    }),
    button(doc, 'error-panel-retry-all', '全部重试', () => {
      showToast('重试已触发', 'info');
      retryAll();
    }),
  );

  panel.append(header, list, actions);
  doc.body.appendChild(panel);
  return panel;
}

function row(doc, record) {
  const item = doc.createElement('div');
  Object.assign(item.style, { padding: '6px 0', borderBottom: '1px solid rgba(255, 255, 255, 0.06)' });
  const head = doc.createElement('div');
  const time = doc.createElement('span');
  time.textContent = new Date(record.timestamp).toLocaleTimeString();
  time.style.color = '#7f8ab0';
  const level = doc.createElement('span');
  level.textContent = ` ${record.level.toUpperCase()} `;
  level.style.color = LEVEL_COLORS[record.level] || LEVEL_COLOR_OTHER;
  level.style.fontWeight = '600';
  const message = doc.createElement('span');
  message.textContent = record.message;
  head.append(time, level, message);
  item.appendChild(head);
  if (record.detail) {
    const detail = doc.createElement('div');
    detail.textContent = record.detail;
    Object.assign(detail.style, { color: '#8f98bd', fontSize: '11px', marginTop: '2px', wordBreak: 'break-all' });
    item.appendChild(detail);
  }
  return item;
}

/** Redraws the list; skipped while hidden (showing redraws). */
export function renderErrorPanel() {
  if (!visible) return;
  const panel = ensurePanel();
  const list = panel?.querySelector('#error-panel-list');
  if (!list) return;
  const doc = globalThis.document;
  const recent = getErrorLog().slice(-PANEL_ROWS).reverse();
  list.replaceChildren();
  if (recent.length === 0) {
    const empty = doc.createElement('div');
    empty.textContent = '✅ 无错误记录';
    Object.assign(empty.style, { color: '#3dd68c', padding: '8px 0' });
    list.appendChild(empty);
    return;
  }
  for (const record of recent) list.appendChild(row(doc, record));
}

/** Shows or hides the panel; toggles without a flag. Returns whether it is shown. */
export function toggleErrorPanel(show) {
  try {
    if (!enabled) return false;
    const panel = ensurePanel();
    if (!panel) return false;
    visible = typeof show === 'boolean' ? show : !visible;
    panel.style.display = visible ? 'block' : 'none';
    if (visible) renderErrorPanel();
    return visible;
  } catch (err) {
    console.warn('[ErrorHandler] 错误面板切换失败', err);
    return false;
  }
}

onLogChange(renderErrorPanel);
