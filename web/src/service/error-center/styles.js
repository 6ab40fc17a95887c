// The one style element of the error centre: its animations and the shared overlay card.
import { TOAST_FADE_MS, Z_TOP } from './constants.js';

export const STYLE_ID = 'error-handler-style';

const CSS = `
@keyframes errorToastIn { from { opacity: 0; transform: translateX(24px); } to { opacity: 1; transform: none; } }
@keyframes degradePulse { 0%, 100% { opacity: 1; transform: scale(1); } 50% { opacity: 0.55; transform: scale(1.12); } }
.eh-toast { pointer-events: none; margin-bottom: 8px; padding: 10px 14px; border: 1px solid; border-radius: 8px;
  font-size: 13px; line-height: 1.45; word-break: break-word; backdrop-filter: blur(8px);
  animation: errorToastIn 0.3s ease-out; transition: opacity ${TOAST_FADE_MS / 1000}s ease; }
.eh-overlay { position: fixed; inset: 0; z-index: ${Z_TOP + 1}; display: flex; align-items: center; justify-content: center;
  background: rgba(4, 4, 12, 0.78); font-family: inherit; }
.eh-card { max-width: 420px; padding: 28px 32px; border-radius: 14px; text-align: center; color: #dfe6ff;
  background: rgba(16, 18, 38, 0.96); border: 1px solid rgba(120, 140, 255, 0.35); box-shadow: 0 12px 48px rgba(0, 0, 0, 0.6); }
.eh-card .eh-icon { font-size: 40px; margin-bottom: 8px; }
.eh-card h3 { margin: 4px 0 10px; font-size: 18px; }
.eh-card p { margin: 0 0 16px; font-size: 13px; line-height: 1.6; color: #b8c2e8; }
.eh-card button { cursor: pointer; padding: 8px 20px; border-radius: 8px; border: 1px solid #4a8cf7;
  background: #4a8cf7; color: #fff; font-size: 13px; }
.eh-card button.eh-link { display: block; margin: 12px auto 0; border: none; background: none; color: #8fa3d9;
  text-decoration: underline; padding: 0; }
#degrade-overlay .eh-icon { animation: degradePulse 1.6s ease-in-out infinite; }
`;

/** Adds the style element once. */
export function injectStyles() {
  const doc = globalThis.document;
  if (!doc?.head || doc.getElementById(STYLE_ID)) return;
  const style = doc.createElement('style');
  style.id = STYLE_ID;
  style.textContent = CSS;
  doc.head.appendChild(style);
}
