// Short notices (toasts) stacked at the top right.
import { setTimer } from '../../lib/clock.js';
import { TOAST_DURATION, TOAST_FADE_MS, TOAST_LOOKS, Z_TOP } from './constants.js';
import { injectStyles } from './styles.js';

export const TOAST_CONTAINER_ID = 'error-toast-container';

let enabled = true;

/** Turned off by initErrorHandler({toast: false}); notices then go to the console only. */
export function setNoticesEnabled(on) {
  enabled = Boolean(on);
}

/** The stack element, created on first use. */
export function ensureToastContainer() {
  const doc = globalThis.document;
  if (!doc?.body) return null;
  let box = doc.getElementById(TOAST_CONTAINER_ID);
  if (box) return box;
  injectStyles();
  box = doc.createElement('div');
  box.id = TOAST_CONTAINER_ID;
  Object.assign(box.style, {
    position: 'fixed',
    top: '52px',
    right: '16px',
    zIndex: String(Z_TOP),
    maxWidth: '360px',
    pointerEvents: 'none',
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'flex-end',
  });
  doc.body.appendChild(box);
  return box;
}

/**
 * Shows "{icon} {message}" for `duration` ms, then fades it out over 0.3 s and removes it.
 * @returns {HTMLElement|null} the notice element
 */
export function showToast(message, type = 'info', duration = TOAST_DURATION) {
  try {
    if (!enabled) {
      console.info(`[ErrorHandler] ${type}: ${message}`);
      return null;
    }
    const box = ensureToastContainer();
    if (!box) return null;
    const look = TOAST_LOOKS[type] || TOAST_LOOKS.info;
    const toast = globalThis.document.createElement('div');
    toast.className = 'eh-toast';
    toast.dataset.type = TOAST_LOOKS[type] ? type : 'info';
    toast.textContent = `${look.icon} ${message == null ? '' : message}`;
    Object.assign(toast.style, { background: look.background, borderColor: look.border, color: look.color });
    box.appendChild(toast);
    const lifetime = Number.isFinite(duration) && duration >= 0 ? duration : TOAST_DURATION;
    setTimer(() => {
      toast.style.opacity = '0';
      setTimer(() => toast.remove(), TOAST_FADE_MS);
    }, lifetime);
    return toast;
  } catch (err) {
    // A notice must never become a new error.
    console.warn('[ErrorHandler] 通知显示失败', err);
    return null;
  }
}
