// Uncaught script errors and promise rejections nobody handled.
import { isIgnoredMessage } from './ignore.js';
import { recordError } from './log.js';
import { showToast } from './notices.js';

// Browsers report 0 for a line or column they do not know (lines start at 1).
function part(value) {
  return value == null || value === '' || value === 0 ? '?' : String(value);
}

export function handleWindowError(event) {
  try {
    const message = event?.message || event?.error?.message || '未知脚本错误';
    if (isIgnoredMessage(message)) return;
    recordError({
      level: 'error',
      source: 'window.onerror',
      message,
      detail: `${part(event?.filename)}:${part(event?.lineno)}:${part(event?.colno)}`,
      stack: event?.error?.stack || '',
    });
    showToast('脚本异常', 'error', 3000);
  } catch {
    /* the handler itself never throws */
  }
}

export function handleRejection(event) {
  try {
    const reason = event?.reason;
    let message = reason && typeof reason === 'object' ? reason.message : '';
    if (!message && reason != null) message = String(reason);
    if (!message) message = '未捕获的 Promise 拒绝';
    if (isIgnoredMessage(message)) return;
    const stack = (reason && reason.stack) || '';
    recordError({ level: 'error', source: 'unhandledRejection', message, detail: stack, stack });
    showToast('异步操作异常', 'error', 3000);
  } catch {
    /* the handler itself never throws */
  }
}

export function installGlobalHandlers() {
  const w = globalThis.window;
  if (!w?.addEventListener) return;
  w.addEventListener('error', handleWindowError);
  w.addEventListener('unhandledrejection', handleRejection);
}
