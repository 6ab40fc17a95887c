// fetchWithRetry: a service request with a time-out and retries that yields null
// instead of throwing. An OK answer is returned whatever its body (a 200 carrying an
// `error` field is the service's way of failing, and callers read that field themselves).
import { clearTimer, setTimer } from '../../lib/clock.js';
import { FETCH_DEFAULTS } from './constants.js';
import { withRetry } from './retry.js';
import { safeAsync } from './safe.js';

async function failureText(response) {
  let text = `HTTP ${response.status}: ${response.statusText}`;
  try {
    const body = await response.clone().json();
    if (body && body.error) text = String(body.error);
  } catch {
    /* not JSON: keep the status line */
  }
  return text;
}

async function attempt(address, timeout, requestOptions) {
  const controller = new AbortController();
  const timer = setTimer(
    () => controller.abort(new DOMException(`请求超时 (${timeout}ms)`, 'TimeoutError')),
    timeout,
  );
  let response;
  try {
    response = await globalThis.fetch(address, { ...requestOptions, signal: requestOptions.signal || controller.signal });
  } finally {
    clearTimer(timer);
  }
  if (!response.ok) throw new Error(await failureText(response));
  return response;
}

/**
 * @param {string|URL} address
 * @param {{timeout?: number, retries?: number, description?: string} & RequestInit} [options]
 * @returns {Promise<Response|null>}
 */
export function fetchWithRetry(address, options = {}) {
  const { timeout = FETCH_DEFAULTS.timeout, retries = FETCH_DEFAULTS.retries, description = String(address), ...requestOptions } =
    options;
  return safeAsync(
    () => withRetry(() => attempt(address, timeout, requestOptions), { retries, description: `API: ${description}` }),
    { description, defaultValue: null },
  );
}
