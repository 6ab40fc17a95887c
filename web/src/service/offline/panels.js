// The offline engine's places on the page: the offline panel with its status canvas, the
// offline-status sheet and the multi-device sync sheet. Built from page data; the only outside
// text (a failure reason from the service) goes through the escaping template.
import './offline.css';
import { html, trusted } from '../../lib/escape.js';
import { setRepeating, clearRepeating, setTimer } from '../../lib/clock.js';
import { showToast } from '../error-center/index.js';
import { closePanel, openSheet } from '../../main/panels.js';
import { SYNC_CATEGORIES } from './categories.js';
import { drawOfflineStatus } from './status-canvas.js';
import { getCacheStats } from './runtime-cache.js';

export const STATUS_SHEET_TITLE = '📴 离线状态';
export const SYNC_SHEET_TITLE = '🔄 多设备同步';
const CANVAS_REFRESH_MS = 3000;
const SYNC_SHEET_REBUILD_MS = 500;

const $ = (id) => globalThis.document?.getElementById(id) || null;
const engine = () => globalThis.window?.__offlineEngine || null;

const LEVELS = {
  full: ['完整', '#3dd68c'],
  local: ['本地', '#fdcb6e'],
};
const levelLook = (level) => LEVELS[level] || ['不可用', '#e74c3c'];

const TILES = [
  ['camera', '📷 摄像头'],
  ['microphone', '🎤 麦克风'],
  ['thinking', '🤖 AI思考'],
  ['tts', '🔊 语音合成'],
  ['sync', '🔄 数据同步'],
];

function backlogColor(n) {
  if (n === 0) return '#3dd68c';
  return n > 3 ? '#e74c3c' : '#fdcb6e';
}

// --- offline-status sheet ------------------------------------------------------------

export function statusSheetMarkup(status) {
  const tiles = [...TILES.map(([key, label]) => [label, status.capabilities[key]]), ['💾 缓存', 'full']]
    .map(([label, level]) => {
      const [text, color] = levelLook(level);
      return html`<div class="offline-tile"><div class="offline-tile-label">${label}</div><div class="offline-tile-level" style="color:${color}">${text}</div></div>`;
    })
    .join('');
  return html`<div class="offline-sheet">
  <div class="offline-net">${status.networkOnline ? '🟢' : '🔴'} <strong>${status.networkOnline ? '在线' : '离线'}</strong>
    <span class="offline-mode">${status.offlineMode ? '手动离线模式' : '自动检测'}</span></div>
  <div class="offline-tiles">${trusted(tiles)}</div>
  <div class="offline-line">缓存版本: ${status.cacheStatus}</div>
  <div class="offline-line" id="offline-queue-line">同步队列: ${status.syncQueueLength} 条待同步</div>
  <div class="offline-actions">
    <button type="button" id="offline-toggle-btn" class="ctrl-btn">${status.offlineMode ? '🌐 恢复在线' : '📴 切换离线'}</button>
    <button type="button" id="offline-sync-btn" class="ctrl-btn">🔄 立即同步</button>
  </div>
</div>`;
}

export function openStatusSheet() {
  const offline = engine();
  if (!offline) return openSheet(STATUS_SHEET_TITLE, html`<p>离线引擎未初始化</p>`);
  return openSheet(STATUS_SHEET_TITLE, statusSheetMarkup(offline.getSystemOfflineStatus()), {
    '#offline-toggle-btn': () => {
      if (offline.isOfflineMode()) {
        offline.disableOfflineMode();
        showToast('🌐 已恢复在线模式', 'info');
      } else {
        offline.enableOfflineMode();
        showToast('📴 已切换离线模式', 'info');
      }
      openStatusSheet();
    },
    '#offline-sync-btn': async (event) => {
      event.currentTarget.disabled = true;
      const result = await offline.syncAll(true);
      if (result?.success) showToast('🔄 同步完成', 'info');
      else showToast(`⚠️ 同步失败: ${result?.reason || '未知'}`, 'warn');
      openStatusSheet();
    },
  });
}

// --- multi-device sync sheet -------------------------------------------------------

let lastSyncMessage = '';

export function syncSheetMarkup(syncStatus, message = '') {
  const tiles = Object.entries(SYNC_CATEGORIES)
    .map(([name, { label }]) => {
      const n = syncStatus.backlog[name] ?? 0;
      return html`<div class="offline-tile" data-category="${name}"><div class="offline-tile-label">${label}</div><div class="offline-tile-level" style="color:${backlogColor(n)}">${n} 积压</div></div>`;
    })
    .join('');
  return html`<div class="offline-sheet">
  <div class="offline-net"><strong id="sync-total">总积压: ${syncStatus.total} 条</strong></div>
  <div class="offline-tiles">${trusted(tiles)}</div>
  <ul class="offline-notes"><li>LWW合并 — 最新版本优先</li><li>知识图谱增量合并</li><li>SNN档案单条覆盖</li><li>叙事里程碑去重同步</li></ul>
  <div id="sync-status-area" class="offline-line">${message}</div>
  <div class="offline-actions"><button type="button" id="sync-all-btn" class="ctrl-btn">🔄 立即同步全部</button></div>
</div>`;
}

export function openSyncSheet() {
  const offline = engine();
  if (!offline) return openSheet(SYNC_SHEET_TITLE, html`<p>离线引擎未初始化</p>`);
  return openSheet(SYNC_SHEET_TITLE, syncSheetMarkup(offline.getSyncStatus(), lastSyncMessage), {
    '#sync-all-btn': async (event) => {
      event.currentTarget.disabled = true;
      const area = $('sync-status-area');
      if (area) area.textContent = '🔄 同步中...';
      const result = await offline.syncAll(true);
      const merged = Object.values(result?.results || {}).reduce((a, b) => a + b, 0);
      lastSyncMessage = result?.success ? `✅ 同步完成！合并 ${merged} 条数据` : `⚠️ ${result?.reason || '同步失败'}`;
      if ($('sync-status-area')) $('sync-status-area').textContent = lastSyncMessage;
      setTimer(() => {
        if (globalThis.document?.getElementById('sync-all-btn')) openSyncSheet();
      }, SYNC_SHEET_REBUILD_MS);
    },
  });
}

// --- offline panel -----------------------------------------------------------------

let refreshTimer = null;

async function redraw(canvas) {
  const offline = engine();
  if (!offline) return;
  drawOfflineStatus(canvas, offline.getSystemOfflineStatus(), await getCacheStats(), offline.getSyncStatus().total);
}

/** Fills "offline-panel"; the canvas is redrawn when it opens and every 3 s while it is open. */
export function buildOfflinePanel(panel = $('offline-panel')) {
  if (!panel || panel.dataset.offlineBuilt) return false;
  panel.dataset.offlineBuilt = '1';
  const doc = panel.ownerDocument;
  const close = doc.createElement('button');
  close.type = 'button';
  close.id = 'offline-close-btn';
  close.className = 'panel-close';
  close.setAttribute('aria-label', '关闭');
  close.textContent = '✕';
  close.addEventListener('click', () => closePanel(panel.id));
  const title = doc.createElement('h3');
  title.className = 'offline-panel-title';
  title.textContent = '📶 离线模式';
  const canvas = doc.createElement('canvas');
  canvas.id = 'offline-canvas';
  canvas.width = 340;
  canvas.height = 320;
  panel.replaceChildren(close, title, canvas);

  const follow = () => {
    const open = panel.classList.contains('active');
    if (open && refreshTimer === null) {
      redraw(canvas);
      refreshTimer = setRepeating(() => redraw(canvas), CANVAS_REFRESH_MS);
    } else if (!open && refreshTimer !== null) {
      clearRepeating(refreshTimer);
      refreshTimer = null;
    }
  };
  new globalThis.MutationObserver(follow).observe(panel, { attributes: true, attributeFilter: ['class'] });
  follow();
  return true;
}

/** Behind the sign-in gate: the panel content and the two sheet buttons. */
export function installOfflinePanels() {
  buildOfflinePanel();
  for (const [id, open] of [['btn-offline-status', openStatusSheet], ['btn-sync', openSyncSheet]]) {
    const button = $(id);
    if (!button || button.dataset.offlineWired) continue;
    button.dataset.offlineWired = '1';
    button.addEventListener('click', () => open());
    button.removeAttribute('aria-disabled');
  }
}
