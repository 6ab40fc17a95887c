// The sign-in dialog of the main page: two tabs, the fields, the message lines, and the
// submit that signs in or registers. Everything the service says is shown as text.
import './auth.css';
import { clearTimer, setTimer } from '../../lib/clock.js';
import { el } from '../../lib/dom.js';
import { loginUser, registerUser } from './session.js';
import { DESKTOP_OFFLINE } from './answer.js';

export const OVERLAY_ID = 'auth-modal-overlay';
const CLOSE_AFTER_SUCCESS_MS = 800;
const FOCUS_DELAY_MS = 100;
const MIN_PASSWORD = 6;
export const DESKTOP_NOTICE = `${DESKTOP_OFFLINE}：登录功能需要后端服务支持，请启动后端或使用 Web 版本`;

const TABS = {
  login: { title: '🔐 登录', submit: '登录', password: '密码', success: '✅ 登录成功' },
  register: { title: '📝 注册', submit: '注册', password: '密码（至少6位）', success: '🎉 注册成功！' },
};

let currentTab = 'login';
let submitting = false;
let focusTimer = null;

const $ = (id) => globalThis.document?.getElementById(id) || null;

function field(id, type, placeholder, autocomplete) {
  return el('input', {
    id, type, placeholder, autocomplete, 'aria-label': placeholder, class: 'auth-input',
    onkeydown: (event) => {
      if (event.key === 'Enter' && (id === 'auth-email' || id === 'auth-password')) {
        event.preventDefault();
        submitAuth(currentTab);
      }
    },
  });
}

function buildDialog(tab) {
  const look = TABS[tab];
  const tabs = Object.keys(TABS).map((name) =>
    el('button', {
      type: 'button', class: `auth-tab-btn${name === tab ? ' active' : ''}`, 'data-tab': name,
      onclick: () => openAuthDialog(name),
    }, TABS[name].submit));
  const fields = [
    tab === 'register' ? field('auth-username', 'text', '用户名（选填）', 'username') : null,
    field('auth-email', 'email', '邮箱', 'email'),
    field('auth-password', 'password', look.password, tab === 'register' ? 'new-password' : 'current-password'),
  ];
  return el('div', { class: 'auth-modal', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'auth-title' },
    el('button', { type: 'button', class: 'auth-close', 'aria-label': '关闭', onclick: () => closeAuthDialog() }, '✕'),
    el('h2', { id: 'auth-title', class: 'auth-title' }, `${look.title} `, el('span', { class: 'auth-brand', style: { color: '#C8933F' } }, 'Veltrix')),
    el('div', { class: 'auth-tabs', role: 'tablist' }, tabs),
    el('div', { class: 'auth-fields' }, fields),
    el('div', { id: 'auth-error', class: 'auth-msg auth-error', role: 'alert', hidden: true }),
    el('div', { id: 'auth-success', class: 'auth-msg auth-success', role: 'status', hidden: true }),
    el('button', { id: 'auth-submit', type: 'button', class: 'auth-submit', onclick: () => submitAuth(currentTab) }, look.submit),
    el('div', { class: 'auth-footer' }, '注册即表示同意 ',
      el('a', { href: '#', class: 'auth-terms', onclick: (event) => event.preventDefault() }, '服务条款')),
  );
}

function showLine(id, text) {
  const line = $(id);
  if (!line) return;
  line.textContent = text == null ? '' : String(text);
  line.hidden = !text;
}

/** Shows the dialog on the given tab ("login" or "register"), rebuilt from scratch. */
export function openAuthDialog(tab = 'login') {
  const doc = globalThis.document;
  if (!doc?.body) return null;
  currentTab = TABS[tab] ? tab : 'login';
  let overlay = $(OVERLAY_ID);
  if (!overlay) {
    overlay = el('div', {
      id: OVERLAY_ID, class: 'auth-modal-overlay',
      onclick: (event) => {
        if (event.target === overlay) closeAuthDialog();
      },
      onkeydown: (event) => {
        if (event.key === 'Escape') closeAuthDialog();
      },
    });
    doc.body.appendChild(overlay);
  }
  overlay.replaceChildren(buildDialog(currentTab));
  submitting = false;
  // In the desktop build no service is reachable: say so before the user tries.
  if (globalThis.window?.__IS_DESKTOP__) showLine('auth-error', DESKTOP_NOTICE);
  // Only the latest opening moves the focus: an earlier one's timer must not pull it away.
  clearTimer(focusTimer);
  const shown = overlay;
  focusTimer = setTimer(() => {
    focusTimer = null;
    const doc = globalThis.document;
    // A closed dialog, or someone already typing in it, keeps the focus where it is.
    if (!doc || !shown.isConnected || shown.contains(doc.activeElement)) return;
    $(currentTab === 'register' ? 'auth-username' : 'auth-email')?.focus();
  }, FOCUS_DELAY_MS);
  return overlay;
}

export function closeAuthDialog() {
  clearTimer(focusTimer);
  focusTimer = null;
  $(OVERLAY_ID)?.remove();
}

export function isAuthDialogOpen() {
  return Boolean($(OVERLAY_ID));
}

/** The dialog's submit for mode "login" or "register"; resolves to the service's answer (or null). */
export async function submitAuth(mode = currentTab) {
  if (submitting) return null;
  const email = ($('auth-email')?.value || '').trim();
  const password = $('auth-password')?.value || '';
  const username = ($('auth-username')?.value || '').trim();
  showLine('auth-error', '');
  showLine('auth-success', '');
  if (!email || !password) {
    showLine('auth-error', '请填写邮箱和密码');
    return null;
  }
  if (mode === 'register' && Array.from(password).length < MIN_PASSWORD) {
    showLine('auth-error', '密码至少6位');
    return null;
  }
  submitting = true;
  const button = $('auth-submit');
  if (button) button.disabled = true;
  let answer;
  try {
    answer = mode === 'register' ? await registerUser(email, password, username) : await loginUser(email, password);
  } finally {
    submitting = false;
    if (button) button.disabled = false;
  }
  if (answer?.error) {
    showLine('auth-error', answer.error);
    return answer;
  }
  showLine('auth-success', TABS[mode === 'register' ? 'register' : 'login'].success);
  setTimer(() => closeAuthDialog(), CLOSE_AFTER_SUCCESS_MS);
  return answer;
}
