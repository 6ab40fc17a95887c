// One service call and how its answer is read. The service answers failures with an
// `error` field; any JSON record it sends, whatever the status, is its final word and is
// never sent again. Only a missing answer (no connection, time-out, a non-JSON error page)
// is worth another try. No dependencies beyond the clock, so the companion pages use it too.
import { clearTimer, setTimer } from '../../lib/clock.js';

export const NETWORK_ERROR = '网络错误，请检查连接';
export const DESKTOP_OFFLINE = '桌面离线模式';
export const UNREADABLE_ANSWER = '服务返回了无法识别的应答';
export const UNAUTHORIZED = '登录已失效，请重新登录';

const STATUS = Symbol('status');
const NO_RESPONSE = Symbol('noResponse');

/** Thrown for an attempt that got no usable answer (the caller may try again). */
export class NoAnswerError extends Error {}

/** The HTTP status an answer came with (0 when none came). */
export function answerStatus(answer) {
  return (answer && answer[STATUS]) || 0;
}

/** True for the stand-in record of a call that never got an answer. */
export function isNoResponse(answer) {
  return Boolean(answer && answer[NO_RESPONSE]);
}

/** True for the desktop build's local answer: no service is there at all. */
export function isDesktopOffline(answer) {
  return Boolean(answer) && answer.error === DESKTOP_OFFLINE;
}

/** The record a caller gets when no answer came. */
export function noResponse(message = NETWORK_ERROR) {
  return { error: message, [NO_RESPONSE]: true };
}

/**
 * fetch with a time-out for the answer to arrive; resolves to the answer's JSON record (its
 * status kept, see answerStatus). Throws NoAnswerError when nothing usable came back.
 */
export async function timedJsonFetch(url, init = {}, timeout = 10000) {
  const controller = new AbortController();
  const timer = setTimer(() => controller.abort(), timeout);
  let response;
  try {
    response = await globalThis.fetch(url, { ...init, signal: controller.signal });
  } catch (err) {
    throw new NoAnswerError(controller.signal.aborted ? `请求超时 (${timeout}ms)` : err?.message || String(err));
  } finally {
    // The answer is here: reading its body is not held to the time-out (a busy page may take a while).
    clearTimer(timer);
  }
  let text;
  try {
    text = await response.text();
  } catch (err) {
    throw new NoAnswerError(err?.message || String(err));
  }
  let body = null;
  try {
    body = JSON.parse(text);
  } catch {
    body = null;
  }
  if (body && typeof body === 'object' && !Array.isArray(body)) {
    body[STATUS] = response.status;
    return body;
  }
  // A bare 401 is still the service speaking: the token is not accepted.
  if (response.status === 401) return { error: UNAUTHORIZED, [STATUS]: 401 };
  if (!response.ok) throw new NoAnswerError(`HTTP ${response.status}`);
  return { error: UNREADABLE_ANSWER, [STATUS]: response.status };
}

/** A JSON request body and its content type. */
export function jsonInit(method, body, headers = {}) {
  const init = { method, headers: { 'Content-Type': 'application/json', ...headers } };
  if (body !== undefined) init.body = JSON.stringify(body);
  return init;
}
