// The user's stored brain on the service: "/api/brain/state", GET and PUT with the token.
import { fetchWithRetry } from '../../service/error-center/index.js';

export const STATE_PATH = '/api/brain/state';
const STATE_TIMEOUT = 30000;

async function readJson(response) {
  try {
    const text = await response.text();
    const body = JSON.parse(text);
    return body && typeof body === 'object' && !Array.isArray(body) ? { body, bytes: text.length } : null;
  } catch {
    return null;
  }
}

/**
 * What the service holds for the token's user:
 * {kind: 'state', state, updatedAt} | {kind: 'empty'} (answered: nothing stored) |
 * {kind: 'failed', message, answered} (no answer, an unreadable one, or an error answer).
 */
export async function fetchBrainState(token) {
  const response = await fetchWithRetry(STATE_PATH, {
    headers: { Authorization: `Bearer ${token}` },
    timeout: STATE_TIMEOUT,
    retries: 1,
    description: '大脑状态加载',
  });
  if (!response) return { kind: 'failed', message: '服务无应答', answered: false };
  const read = await readJson(response);
  if (!read) return { kind: 'failed', message: '应答不是 JSON', answered: false };
  const { body, bytes } = read;
  if (body.state && typeof body.state === 'object') return { kind: 'state', state: body.state, updatedAt: body.updatedAt, bytes };
  if (body.error) return { kind: 'failed', message: String(body.error), answered: true };
  return { kind: 'empty' };
}

/** Stores the state; resolves to {ok, message}. Only an answer without `error` counts as stored. */
export async function putBrainState(token, state) {
  const text = JSON.stringify({ state });
  const response = await fetchWithRetry(STATE_PATH, {
    method: 'PUT',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: text,
    timeout: STATE_TIMEOUT,
    retries: 0,
    description: '大脑状态保存',
  });
  if (!response) return { ok: false, message: '服务无应答' };
  const read = await readJson(response);
  if (!read) return { ok: false, message: '应答不是 JSON' };
  if (read.body.error) return { ok: false, message: String(read.body.error) };
  return { ok: true, updatedAt: read.body.updatedAt, bytes: text.length };
}
