import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeService, jsonResponse, settle } from './fake-service.js';
import {
  loginUser, logoutUser, onAuthChange, onBeforeSignOut, registerUser, resetSessionForTests, restoreSession,
} from '../../../src/service/auth/session.js';

const ALICE = { id: 'u1', email: 'alice@example.com', username: 'Alice', is_admin: false };

beforeEach(() => {
  vi.useFakeTimers();
  resetSessionForTests();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('sign-in recovery', () => {
  it.each([
    ['an answer with the user signs in and keeps the token', { user: ALICE }, 'tok', 'u1'],
    ['an answer saying the token is refused removes it', { error: '登录已过期，请重新登录' }, null, null],
    ['a 401 without a body removes the token', new Response('nope', { status: 401 }), null, null],
    ['a lost connection keeps the token for the next start', new TypeError('Failed to fetch'), 'tok', null],
    ['a server error page keeps the token', new Response('<h1>502</h1>', { status: 502 }), 'tok', null],
    ['the desktop build\'s offline answer keeps the token', { error: '桌面离线模式' }, 'tok', null],
  ])('%s', async (_name, answer, tokenAfter, userId) => {
    localStorage.setItem('veltrix_token', 'tok');
    const service = installFakeService({ 'GET /api/auth/me': () => (answer instanceof Response ? answer.clone() : answer) });
    const user = await settle(restoreSession());
    expect(localStorage.getItem('veltrix_token')).toBe(tokenAfter);
    expect(user?.id ?? null).toBe(userId);
    expect(window.__VELTRIX_USER__?.id ?? null).toBe(userId);
    expect(service.calls[0].headers.Authorization).toBe('Bearer tok');
  });

  it('does nothing without a stored token (an empty text counts as none)', async () => {
    localStorage.setItem('veltrix_token', '');
    const service = installFakeService({});
    expect(await restoreSession()).toBeNull();
    expect(service.fetch).not.toHaveBeenCalled();
  });
});

describe('signing in', () => {
  it.each([
    ['status 200', 200],
    ['status 401', 401],
  ])('a wrong password (%s) is sent once and its message comes back, not a network error', async (_n, status) => {
    const service = installFakeService({ 'POST /api/auth/login': () => jsonResponse({ error: '邮箱或密码错误' }, status) });
    const answer = await settle(loginUser('alice@example.com', 'wrong-pass'));
    expect(answer.error).toBe('邮箱或密码错误');
    expect(service.count('POST /api/auth/login')).toBe(1);
    expect(localStorage.getItem('veltrix_token')).toBeNull();
  });

  it('a lost connection is tried three times and reported as a network error', async () => {
    const service = installFakeService({ 'POST /api/auth/login': new TypeError('Failed to fetch') });
    const answer = await settle(loginUser('alice@example.com', 'secret1'));
    expect(answer.error).toBe('网络错误，请检查连接');
    expect(service.count('POST /api/auth/login')).toBe(3);
  });

  it('registration stores the token, publishes the user and tells the listeners once', async () => {
    const service = installFakeService({ 'POST /api/auth/register': { token: 'new-token', user: ALICE } });
    const seen = [];
    onAuthChange((u) => seen.push(u?.id ?? null));
    const answer = await settle(registerUser('alice@example.com', 'secret1', 'Alice'));
    expect(answer.token).toBe('new-token');
    expect(service.calls[0].body).toEqual({ email: 'alice@example.com', password: 'secret1', username: 'Alice' });
    expect(localStorage.getItem('veltrix_token')).toBe('new-token');
    expect(window.__VELTRIX_USER__).toMatchObject({ id: 'u1', email: 'alice@example.com' });
    expect(seen).toEqual(['u1']);
  });

  it('an answer without a token is not a sign-in', async () => {
    installFakeService({ 'POST /api/auth/login': { user: ALICE } });
    const answer = await settle(loginUser('alice@example.com', 'secret1'));
    expect(answer.error).toBeTruthy();
    expect(window.__VELTRIX_USER__).toBeNull();
  });
});

describe('signing out', () => {
  it('finishes pending work while the token is still there, revokes it, then forgets the user', async () => {
    installFakeService({
      'POST /api/auth/login': { token: 'tok', user: ALICE },
      'POST /api/auth/logout': { success: true },
    });
    await settle(loginUser('alice@example.com', 'secret1'));
    const tokenDuringHook = [];
    onBeforeSignOut(async () => tokenDuringHook.push(localStorage.getItem('veltrix_token')));
    const seen = [];
    onAuthChange((u) => seen.push(u));
    const service = installFakeService({ 'POST /api/auth/logout': { success: true } });
    await settle(logoutUser());
    expect(tokenDuringHook).toEqual(['tok']);
    expect(service.calls[0].headers.Authorization).toBe('Bearer tok');
    expect(localStorage.getItem('veltrix_token')).toBeNull();
    expect(window.__VELTRIX_USER__).toBeNull();
    expect(seen).toEqual([null]);
  });

  it('a listener that throws does not stop the ones after it', async () => {
    installFakeService({ 'POST /api/auth/login': { token: 'tok', user: ALICE } });
    const seen = [];
    onAuthChange(() => { throw new Error('boom'); });
    onAuthChange((u) => seen.push(u.id));
    await settle(loginUser('alice@example.com', 'secret1'));
    expect(seen).toEqual(['u1']);
  });
});
