// A stand-in for the service in unit tests: routes "METHOD path" to answers and records calls.
import { vi } from 'vitest';

export function jsonResponse(body, status = 200) {
  return new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
}

/**
 * routes: {"POST /api/auth/login": (request) => Response | object | Error, ...}; a plain object
 * answers as JSON 200, an Error rejects like a lost connection. Unknown routes reject too.
 */
export function installFakeService(routes) {
  const calls = [];
  const fetch = vi.fn(async (input, init = {}) => {
    const url = new URL(String(input), 'http://127.0.0.1');
    const method = (init.method || 'GET').toUpperCase();
    const body = typeof init.body === 'string' ? JSON.parse(init.body) : undefined;
    const headers = init.headers || {};
    calls.push({ method, path: url.pathname, body, headers });
    const route = routes[`${method} ${url.pathname}`];
    const answer = typeof route === 'function' ? await route({ body, headers, calls }) : route;
    if (answer === undefined || answer instanceof Error) throw answer || new TypeError('Failed to fetch');
    return answer instanceof Response ? answer : jsonResponse(answer);
  });
  vi.stubGlobal('fetch', fetch);
  return { fetch, calls, count: (key) => calls.filter((c) => `${c.method} ${c.path}` === key).length };
}

/** Awaits a promise while running fake timers forward, so retries and time-outs pass at once. */
export async function settle(promise, step = 1000) {
  let done = false;
  promise.finally(() => {
    done = true;
  });
  while (!done) await vi.advanceTimersByTimeAsync(step);
  return promise;
}
