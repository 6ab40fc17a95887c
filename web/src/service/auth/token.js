// The sign-in token and the user record the sign-in page leaves behind, in local storage.
import { readJSON, readText, removeKey, writeJSON, writeText } from '../../lib/storage.js';

export const TOKEN_KEY = 'veltrix_token';
export const USER_KEY = 'veltrix_user';

/** The stored token, or null (an empty text counts as none). */
export function getToken() {
  const token = readText(TOKEN_KEY, null);
  return typeof token === 'string' && token !== '' ? token : null;
}

export function setToken(token) {
  return writeText(TOKEN_KEY, token);
}

/** Forgets the token and the stored user record. */
export function clearToken() {
  removeKey(TOKEN_KEY);
  removeKey(USER_KEY);
}

export function getStoredUser() {
  const user = readJSON(USER_KEY, null);
  return user && typeof user === 'object' ? user : null;
}

export function storeUser(user) {
  return user && typeof user === 'object' ? writeJSON(USER_KEY, user) : false;
}

/** The header record for a call made for the signed-in user ({} without a token). */
export function bearerHeader(token = getToken()) {
  return token ? { Authorization: `Bearer ${token}` } : {};
}
