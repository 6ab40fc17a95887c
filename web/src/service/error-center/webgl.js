// The 3D context: an overlay while it is lost, notices, and a record of each loss.
import { emitBrainEvent } from '../../lib/events.js';
import { WEBGL_RESTORE_ATTEMPTS } from './constants.js';
import { recordError } from './log.js';
import { showToast } from './notices.js';
import { removeOverlay, showOverlay } from './overlay.js';

export const WEBGL_OVERLAY_ID = 'webgl-lost-overlay';

let losses = 0;

function statusFor(n) {
  return n >= WEBGL_RESTORE_ATTEMPTS
    ? { id: 'webgl-restore-status', text: '多次恢复失败，请手动刷新。', color: '#e74c3c' }
    : { id: 'webgl-restore-status', text: `尝试恢复中 (${n}/${WEBGL_RESTORE_ATTEMPTS})...` };
}

export function handleContextLost(event) {
  try {
    event?.preventDefault?.();
    losses += 1;
    recordError({ level: 'warn', source: 'webgl', message: `WebGL 上下文丢失 (#${losses})`, detail: event?.statusMessage || '' });
    showOverlay({
      id: WEBGL_OVERLAY_ID,
      icon: '🧠',
      title: '3D 渲染已暂停',
      lines: ['GPU 资源暂时不可用（可能因显卡驱动重置、系统休眠或资源耗尽）。', '系统正在尝试恢复...'],
      status: statusFor(losses),
      buttons: [{ id: 'webgl-reload-btn', label: '刷新页面', onClick: () => globalThis.location?.reload() }],
    });
    showToast('3D 渲染引擎暂时不可用，正在恢复...', 'warn', 6000);
  } catch {
    /* never throw from an event handler */
  }
}

export function handleContextRestored() {
  try {
    recordError({ level: 'info', source: 'webgl', message: 'WebGL 上下文已恢复' });
    removeOverlay(WEBGL_OVERLAY_ID);
    showToast('3D 渲染已恢复', 'info', 3000);
    emitBrainEvent('webglRestored');
  } catch {
    /* never throw from an event handler */
  }
}

export function handleContextCreationError(event) {
  try {
    recordError({ level: 'error', source: 'webgl', message: 'WebGL 上下文创建失败', detail: event?.statusMessage || '' });
    if (losses >= WEBGL_RESTORE_ATTEMPTS) showToast('WebGL 不可用，请尝试更换浏览器', 'error', 10000);
  } catch {
    /* never throw from an event handler */
  }
}

/** Context events do not bubble, so the document listens in the capture phase. */
export function installWebglHooks() {
  const doc = globalThis.document;
  if (!doc?.addEventListener) return;
  doc.addEventListener('webglcontextlost', handleContextLost, true);
  doc.addEventListener('webglcontextrestored', handleContextRestored, true);
  doc.addEventListener('webglcontextcreationerror', handleContextCreationError, true);
}
