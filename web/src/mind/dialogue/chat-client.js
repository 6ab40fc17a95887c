// The two calls to the chat service: a streaming one for the dialogue and a one-shot one
// for the engines. Both post to the configured address in the model service's own format.
import { clearTimer, setTimer } from '../../lib/clock.js';
import { callFacade } from '../../lib/facade.js';
import { CONFIG } from '../../main/config.js';
import { createStreamParser } from './stream-parser.js';

// A service that stops sending would otherwise hold the dialogue's in-progress mark for
// good; after this long without a byte (stream) or an answer (one-shot) the call fails
// and the answer path falls back to the local engine.
export const STREAM_STALL_MS = 60000;
export const ONE_SHOT_LIMIT_MS = 90000;
export const OFFLINE_MESSAGE = '[Thinking] 离线模式，跳过远端调用';

function settings() {
  return CONFIG.deepseek || {};
}

/** The streaming request body. */
export function streamRequestBody(messages, options = {}) {
  const cfg = settings();
  return {
    messages,
    stream: true,
    thinking: options.thinking ?? cfg.thinking?.enabled ?? false,
    reasoning_effort: options.reasoningEffort ?? cfg.thinking?.reasoningEffort ?? 'medium',
    temperature: options.temperature ?? cfg.temperature ?? 0.7,
    max_tokens: options.max_tokens ?? cfg.maxTokens ?? 4096,
  };
}

/** The one-shot request body. */
export function oneShotRequestBody(messages, options = {}) {
  const cfg = settings();
  return {
    messages,
    stream: false,
    thinking: options.thinking ?? cfg.thinking?.enabled ?? false,
    temperature: options.temperature ?? cfg.temperature ?? 0.7,
    max_tokens: options.max_tokens ?? cfg.maxTokens ?? 4096,
  };
}

function post(body, signal) {
  return globalThis.fetch(settings().apiEndpoint || '/api/deepseek/chat', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
    signal,
  });
}

/** The failure text of a non-success response: its `error`, else "HTTP {status}". */
async function failureMessage(response) {
  try {
    const body = await response.json();
    if (body && typeof body.error === 'string' && body.error) return body.error;
  } catch {
    /* no JSON body */
  }
  return `HTTP ${response.status}`;
}

function watchdog(controller, ms, reason) {
  let timer = null;
  return {
    arm() {
      clearTimer(timer);
      timer = setTimer(() => controller.abort(new Error(reason)), ms);
    },
    stop() {
      clearTimer(timer);
    },
  };
}

async function readStream(response, parser, stall) {
  if (!response.body?.getReader) {
    parser.push(await response.text());
    return;
  }
  const reader = response.body.getReader();
  for (;;) {
    stall.arm();
    const { value, done } = await reader.read();
    if (done) return;
    if (parser.push(value)) {
      reader.cancel().catch(() => {});
      return;
    }
  }
}

/**
 * Streams an answer. Resolves to {content, thinking}; rejects (after onError) on a transport
 * error, a non-success status or a stalled stream.
 */
export async function streamChat(messages, options = {}) {
  const { onChunk, onThinking, onDone, onError } = options;
  let content = '';
  let thinking = '';
  const controller = new AbortController();
  const stall = watchdog(controller, STREAM_STALL_MS, '对话流长时间无响应');
  try {
    stall.arm();
    const response = await post(streamRequestBody(messages, options), controller.signal);
    if (!response.ok) throw new Error(await failureMessage(response));
    const parser = createStreamParser({
      onReasoning: (text) => {
        thinking += text;
        onThinking?.(text);
      },
      onContent: (text) => {
        content += text;
        onChunk?.(text);
      },
    });
    await readStream(response, parser, stall);
    parser.end();
    stall.stop();
    onDone?.(content, thinking);
    return { content, thinking };
  } catch (err) {
    stall.stop();
    const error = controller.signal.aborted && controller.signal.reason instanceof Error ? controller.signal.reason : err;
    onError?.(error);
    throw error;
  }
}

/**
 * One answer in one response: the text, empty text when the response carries none, or
 * nothing on any failure. Rejects only when the offline engine reports no network.
 */
export async function callDeepSeek(messages, options = {}) {
  if (callFacade('__offlineEngine', 'isNetworkOnline', [], true) === false) throw new Error(OFFLINE_MESSAGE);
  const controller = new AbortController();
  const limit = watchdog(controller, ONE_SHOT_LIMIT_MS, '对话服务响应超时');
  try {
    limit.arm();
    const response = await post(oneShotRequestBody(messages, options), controller.signal);
    if (!response.ok) throw new Error(await failureMessage(response));
    const body = await response.json();
    const answer = body?.choices?.[0]?.message?.content;
    return typeof answer === 'string' ? answer : '';
  } catch (err) {
    console.warn('[ThinkingEngine] API 调用失败:', err?.message || err);
    return undefined;
  } finally {
    limit.stop();
  }
}
