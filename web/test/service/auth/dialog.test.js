import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeService } from './fake-service.js';
import { resetSessionForTests, loginUser } from '../../../src/service/auth/session.js';
import { closeAuthDialog, openAuthDialog, submitAuth } from '../../../src/service/auth/dialog.js';
import { createUserMenuButton } from '../../../src/service/auth/user-menu.js';

const $ = (id) => document.getElementById(id);

function fill(values) {
  for (const [id, value] of Object.entries(values)) $(id).value = value;
}

beforeEach(() => {
  resetSessionForTests();
  document.body.replaceChildren();
  delete window.__IS_DESKTOP__;
});

afterEach(() => {
  closeAuthDialog();
  vi.unstubAllGlobals();
});

describe('the sign-in dialog', () => {
  it.each([
    ['login', { 'auth-email': '', 'auth-password': 'secret1' }, '请填写邮箱和密码'],
    ['login', { 'auth-email': 'a@b.cn', 'auth-password': '' }, '请填写邮箱和密码'],
    ['register', { 'auth-email': 'a@b.cn', 'auth-password': '12345' }, '密码至少6位'],
  ])('on the %s tab refuses %o before any request with "%s"', async (tab, values, message) => {
    const service = installFakeService({});
    openAuthDialog(tab);
    fill(values);
    await submitAuth(tab);
    expect($('auth-error').textContent).toBe(message);
    expect($('auth-error').hidden).toBe(false);
    expect(service.fetch).not.toHaveBeenCalled();
  });

  it('shows the service\'s message as text, never as markup', async () => {
    installFakeService({ 'POST /api/auth/login': { error: '<img src=x onerror="window.hit=1">坏了' } });
    openAuthDialog('login');
    fill({ 'auth-email': 'a@b.cn', 'auth-password': 'secret1' });
    await submitAuth('login');
    expect($('auth-error').textContent).toBe('<img src=x onerror="window.hit=1">坏了');
    expect($('auth-error').querySelector('img')).toBeNull();
  });

  it('tabs rebuild the dialog with the registration fields', () => {
    openAuthDialog('login');
    expect($('auth-username')).toBeNull();
    document.querySelector('.auth-tab-btn[data-tab="register"]').click();
    expect($('auth-username').placeholder).toBe('用户名（选填）');
    expect($('auth-password').placeholder).toBe('密码（至少6位）');
    expect(document.querySelector('.auth-title').textContent).toBe('📝 注册 Veltrix');
  });

  it('in the desktop build says at once that sign-in needs the service', () => {
    window.__IS_DESKTOP__ = true;
    openAuthDialog('login');
    expect($('auth-error').textContent).toMatch(/^桌面离线模式/);
  });
});

describe('the user menu button', () => {
  it.each([
    ['a user name', { id: 1, email: 'bob@example.com', username: 'bob' }, 'B', 'bob'],
    ['no user name: the e-mail\'s local part', { id: 2, email: 'alice@example.com', username: '' }, 'A', 'alice'],
    ['markup in the name, shown as text', { id: 3, email: 'x@example.com', username: '<b>x</b>' }, '<', '<b>x</b>'],
  ])('with %s shows badge and name', async (_n, user, badge, name) => {
    installFakeService({ 'POST /api/auth/login': { token: 't', user } });
    const button = createUserMenuButton();
    document.body.append(button);
    expect(button.textContent).toBe('👤登录');
    await loginUser(user.email, 'secret1');
    expect(button.querySelector('.user-menu-badge').textContent).toBe(badge);
    expect(button.querySelector('.user-menu-name').textContent).toBe(name);
    expect(button.querySelector('b')).toBeNull();
    button.click();
    const menu = $('user-dropdown-menu');
    expect(menu.textContent).toContain(user.email);
    expect(menu.textContent).toContain('🚪 退出登录');
    expect(menu.textContent).not.toContain('管理后台');
    document.body.click();
    expect($('user-dropdown-menu')).toBeNull();
  });
});

describe('focus when the dialog opens', () => {
  it('goes to the first field 100 ms later, unless the user is already typing in another one', async () => {
    vi.useFakeTimers();
    openAuthDialog('register');
    await vi.advanceTimersByTimeAsync(100);
    expect(document.activeElement?.id).toBe('auth-username');
    openAuthDialog('login');
    $('auth-password').focus();
    await vi.advanceTimersByTimeAsync(100);
    expect(document.activeElement?.id).toBe('auth-password');
    vi.useRealTimers();
  });

  it('a dialog closed and opened again before its focus moved does not take the focus from the new one', async () => {
    vi.useFakeTimers();
    openAuthDialog('login');
    closeAuthDialog();
    openAuthDialog('login');
    $('auth-password').focus();
    await vi.advanceTimersByTimeAsync(100);
    expect(document.activeElement?.id).toBe('auth-password');
    closeAuthDialog();
    await vi.advanceTimersByTimeAsync(100);
    expect(document.activeElement).toBe(document.body);
    vi.useRealTimers();
  });
});
