// The signed-in user of the main page: restoring the sign-in, registration, sign-in,
// sign-out, and the listeners told at every change. window.__VELTRIX_USER__ follows it.
import { clearTimer, setTimer } from '../../lib/clock.js';
import { clearToken, getToken, setToken } from './token.js';
import { authRequest } from './request.js';
import { isDesktopOffline, isNoResponse } from './answer.js';
import { transferAnonymousData } from './transfer.js';

const SIGN_OUT_HOOK_LIMIT_MS = 15000;

let currentUser = null;
const listeners = [];
const beforeSignOut = [];

function publish() {
  if (globalThis.window) globalThis.window.__VELTRIX_USER__ = currentUser;
}

function tell() {
  for (const listener of [...listeners]) {
    try {
      listener(currentUser);
    } catch {
      /* a failing listener does not stop the others */
    }
  }
}

/** A frozen copy: other modules read the user, none may change it under us. */
function userFrom(record) {
  return record && typeof record === 'object' && !Array.isArray(record) && record.id != null
    ? Object.freeze({ ...record })
    : null;
}

function setUser(user) {
  currentUser = user;
  publish();
}

export function getCurrentUser() {
  return currentUser;
}

export function isAdmin() {
  return currentUser?.is_admin === true;
}

/** Calls back with the user (or null) at every change; returns the function that removes it. */
export function onAuthChange(callback) {
  if (typeof callback !== 'function') return () => {};
  listeners.push(callback);
  return () => {
    const i = listeners.indexOf(callback);
    if (i >= 0) listeners.splice(i, 1);
  };
}

/**
 * Work that must finish while the user is still signed in (the brain's last save): awaited,
 * within a time limit, before a sign-out forgets the token. Returns the remover.
 */
export function onBeforeSignOut(hook) {
  if (typeof hook !== 'function') return () => {};
  beforeSignOut.push(hook);
  return () => {
    const i = beforeSignOut.indexOf(hook);
    if (i >= 0) beforeSignOut.splice(i, 1);
  };
}

/**
 * What a restore answer means for the stored token:
 * - 'signed-in': the answer names the user;
 * - 'keep-token': no answer came (network failure) or no service is there (desktop build),
 *   which says nothing about the token, so it is kept for the next start;
 * - 'signed-out': the service answered without a user: the token is refused.
 */
export function recoveryDecision(answer) {
  if (userFrom(answer?.user)) return 'signed-in';
  if (isNoResponse(answer) || isDesktopOffline(answer)) return 'keep-token';
  return 'signed-out';
}

/** Restores the sign-in from the stored token; resolves to the user or null. */
export async function restoreSession() {
  if (!getToken()) return null;
  const answer = await authRequest('/auth/me');
  const decision = recoveryDecision(answer);
  if (decision === 'signed-in') {
    setUser(userFrom(answer.user));
    tell();
  } else if (decision === 'signed-out') {
    clearToken();
    if (currentUser) {
      setUser(null);
      tell();
    }
  } else {
    console.warn('[Auth] 无法验证登录状态，保留登录凭据:', answer?.error);
  }
  return currentUser;
}

async function signIn(path, body) {
  const answer = await authRequest(path, { method: 'POST', body });
  const user = userFrom(answer?.user);
  if (typeof answer?.token === 'string' && answer.token !== '' && user) {
    // A previous user's pending work is finished under that user's token, never under the new one.
    if (currentUser) await runSignOutHooks();
    setToken(answer.token);
    setUser(user);
    await transferAnonymousData(answer.token, user.id);
    tell();
  } else if (!answer?.error) {
    // An answer without a token is no sign-in, whatever else it says.
    return { ...answer, error: '服务未返回登录凭据' };
  }
  return answer;
}

export function registerUser(email, password, username) {
  return signIn('/auth/register', { email, password, username });
}

export function loginUser(email, password) {
  return signIn('/auth/login', { email, password });
}

async function runSignOutHooks() {
  const hooks = beforeSignOut.map((hook) => Promise.resolve().then(hook).catch((err) => {
    console.warn('[Auth] 退出前保存失败:', err?.message || err);
  }));
  let timer;
  const limit = new Promise((resolve) => {
    timer = setTimer(resolve, SIGN_OUT_HOOK_LIMIT_MS);
  });
  await Promise.race([Promise.all(hooks), limit]);
  clearTimer(timer);
}

/** Forgets the user locally and tells the listeners (no request). */
export function forgetUser() {
  clearToken();
  const had = currentUser !== null;
  setUser(null);
  if (had) tell();
}

/**
 * Signs out: pending work is saved first, the service revokes the token (best effort, one
 * short try), then the token and the user are forgotten and the listeners told.
 */
export async function logoutUser() {
  if (currentUser) await runSignOutHooks();
  if (getToken()) await authRequest('/auth/logout', { method: 'POST', retries: 0, timeout: 5000 });
  forgetUser();
}

/** Test support: back to signed out with no listeners. */
export function resetSessionForTests() {
  currentUser = null;
  listeners.length = 0;
  beforeSignOut.length = 0;
  publish();
}
