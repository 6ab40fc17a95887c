// The account client's requests: "/api" + path, JSON both ways, the bearer token when one is
// stored, retried only when no answer came. Always resolves to a record.
import { safeAsync, withRetry } from '../error-center/index.js';
import { bearerHeader } from './token.js';
import { NETWORK_ERROR, noResponse, timedJsonFetch } from './answer.js';

export const AUTH_TIMEOUT = 10000;
export const AUTH_RETRIES = 2;

/**
 * @param {string} path e.g. "/auth/login"
 * @param {{method?: string, body?: any, headers?: object, timeout?: number, retries?: number}} [options]
 * @returns {Promise<object>} the service's record, or {error: NETWORK_ERROR} when none came
 */
export async function authRequest(path, options = {}) {
  const { method = 'GET', body, headers = {}, timeout = AUTH_TIMEOUT, retries = AUTH_RETRIES } = options;
  const init = { method, headers: { 'Content-Type': 'application/json', ...bearerHeader(), ...headers } };
  if (body !== undefined) init.body = typeof body === 'string' ? body : JSON.stringify(body);
  const description = `Auth API: ${path}`;
  return safeAsync(
    async () => {
      try {
        return await withRetry(() => timedJsonFetch(`/api${path}`, init, timeout), { retries, description });
      } catch (err) {
        console.error('[Auth API Error]', err?.message || err);
        throw err;
      }
    },
    { description, logLevel: 'warn', defaultValue: noResponse(NETWORK_ERROR) },
  );
}
