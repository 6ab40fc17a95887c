// The user menu button of the top bar: "登录" while signed out, the user's badge and name
// with a drop-down (name, e-mail, admin page, sign-out) while signed in.
import './auth.css';
import { el } from '../../lib/dom.js';
import { displayName, initialOf } from './display-name.js';
import { getCurrentUser, isAdmin, onAuthChange } from './session.js';
import { openAuthDialog } from './dialog.js';

export const MENU_BUTTON_ID = 'user-menu-btn';
export const DROPDOWN_ID = 'user-dropdown-menu';

const $ = (id) => globalThis.document?.getElementById(id) || null;

function closeDropdown() {
  $(DROPDOWN_ID)?.remove();
}

function openDropdown(button) {
  closeDropdown();
  const user = getCurrentUser();
  if (!user) return null;
  const items = [
    el('div', { class: 'user-dropdown-head' },
      el('div', { class: 'user-dropdown-name' }, displayName(user)),
      el('div', { class: 'user-dropdown-email' }, user.email || '')),
  ];
  if (isAdmin()) {
    items.push(el('button', {
      type: 'button', class: 'user-dropdown-item', 'data-action': 'admin',
      onclick: () => {
        closeDropdown();
        globalThis.window?.open('/admin/', '_blank', 'noopener');
      },
    }, '⚙️ 管理后台'));
  }
  items.push(el('button', {
    type: 'button', class: 'user-dropdown-item', 'data-action': 'logout',
    onclick: () => {
      closeDropdown();
      globalThis.window?.__logout?.();
    },
  }, '🚪 退出登录'));
  const menu = el('div', { id: DROPDOWN_ID, class: 'user-dropdown-menu', role: 'menu' }, items);
  const box = button.getBoundingClientRect();
  Object.assign(menu.style, { top: `${Math.round(box.bottom + 6)}px`, right: `${Math.max(8, Math.round(globalThis.innerWidth - box.right))}px` });
  globalThis.document.body.appendChild(menu);
  return menu;
}

function render(button) {
  const user = getCurrentUser();
  button.classList.toggle('signed-in', Boolean(user));
  if (!user) {
    button.replaceChildren(el('span', { class: 'user-menu-icon' }, '👤'), el('span', { class: 'user-menu-name' }, '登录'));
    button.title = '登录';
    return;
  }
  button.replaceChildren(
    el('span', { class: 'user-menu-badge' }, initialOf(user)),
    el('span', { class: 'user-menu-name' }, displayName(user)),
    el('span', { class: 'user-menu-caret' }, '▾'),
  );
  button.title = user.email || displayName(user);
}

// One document listener closes the drop-down on any click outside it and its button.
let outsideWired = false;
function wireOutsideClick() {
  if (outsideWired || !globalThis.document) return;
  outsideWired = true;
  globalThis.document.addEventListener('click', (event) => {
    const menu = $(DROPDOWN_ID);
    if (!menu) return;
    if (menu.contains(event.target) || $(MENU_BUTTON_ID)?.contains(event.target)) return;
    closeDropdown();
  });
}

/** Builds the button; it rebuilds itself at every sign-in change. */
export function createUserMenuButton() {
  const button = el('button', {
    id: MENU_BUTTON_ID, type: 'button', class: 'user-menu-btn',
    onclick: () => {
      if (!getCurrentUser()) {
        openAuthDialog('login');
        return;
      }
      if ($(DROPDOWN_ID)) closeDropdown();
      else openDropdown(button);
    },
  });
  render(button);
  onAuthChange(() => {
    closeDropdown();
    render(button);
  });
  wireOutsideClick();
  return button;
}
