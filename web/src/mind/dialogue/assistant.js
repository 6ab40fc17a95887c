// The answer path for one user question: prompt with the live brain state, a streamed
// answer, a one-shot retry, and the local knowledge engine when the service gives nothing.
// The loyalty filter sees every answer text before the user does.
import { callFacade, getFacade } from '../../lib/facade.js';
import { serializeUBS } from '../ubs/snapshot.js';
import { callDeepSeek, streamChat } from './chat-client.js';
import { addToHistory, recentHistory, trimHistory } from './history.js';
import { localAnswer } from './local-answer.js';
import { createAnswerScreen, ownerBlock } from './loyalty.js';
import { buildSystemPrompt } from './system-prompt.js';

export const BUSY_MESSAGE = '正在处理上一个问题，请稍候';
export const NO_ANSWER_MESSAGE = 'API 无响应';

let inProgress = false;
let perception = null; // () => text of the camera's face state, '' when none

/** The camera module plugs in here: a function returning the face-state text while the camera runs. */
export function setPerceptionSource(fn) {
  perception = typeof fn === 'function' ? fn : null;
}

export function isAnswering() {
  return inProgress;
}

function perceptionText() {
  try {
    const text = perception?.();
    return typeof text === 'string' ? text.trim() : '';
  } catch {
    return '';
  }
}

function emotionFragment() {
  const engine = getFacade('__emotionEngine');
  if (!engine || engine.enabled === false) return '';
  return String(callFacade('__emotionEngine', 'getSystemPromptFragment', [], '') || '');
}

/** The user message: perception, question, emotion, growth stage and owner block. */
export function composeUserMessage(question) {
  const face = perceptionText();
  let content = face ? `[感知：${face}]\n${question}` : question;
  const emotion = emotionFragment();
  if (emotion) content += `\n${emotion}`;
  const stage = globalThis.window?.__stagePrompt;
  if (typeof stage === 'string' && stage) content += `\n${stage}`;
  const owner = ownerBlock();
  if (owner) content += `\n${owner}`;
  return content;
}

function refusal(reason, local) {
  return local ? `我无法给出这个回答。${reason}。` : `我无法给出这个回答。${reason}。我的创造者是唯一的，这一点不可动摇。`;
}

/** Streams; resolves to the screened result, or null when the stream carried no answer text. */
async function streamedAnswer(messages, callbacks) {
  const answerScreen = createAnswerScreen();
  const reasoningScreen = createAnswerScreen();
  let reasoning = '';
  const { content } = await streamChat(messages, {
    onChunk: (text) => {
      const visible = answerScreen.push(text);
      if (visible) callbacks.onChunk?.(visible);
    },
    onThinking: (text) => {
      const visible = reasoningScreen.push(text);
      if (!visible) return;
      reasoning += visible;
      callbacks.onThinking?.(visible);
    },
  });
  if (!content) return null;
  const rest = reasoningScreen.finish();
  if (rest.passed && rest.rest) {
    reasoning += rest.rest;
    callbacks.onThinking?.(rest.rest);
  }
  const verdict = answerScreen.finish();
  if (!verdict.passed) {
    console.warn('[AI] 🛡️ 回答被忠诚过滤器拦截:', verdict.reason);
    return { answer: refusal(verdict.reason, false), reasoning, blocked: true };
  }
  if (verdict.rest) callbacks.onChunk?.(verdict.rest);
  return { answer: content, reasoning, blocked: false };
}

/** One one-shot answer, screened as a whole before it is shown. */
async function oneShotAnswer(messages, callbacks) {
  const answer = await callDeepSeek(messages);
  if (!answer) throw new Error(NO_ANSWER_MESSAGE);
  const verdict = screenWhole(answer);
  if (!verdict.passed) console.warn('[AI] 🛡️ 回答被忠诚过滤器拦截:', verdict.reason);
  const final = verdict.passed ? answer : refusal(verdict.reason, false);
  callbacks.onChunk?.(final);
  return { answer: final, reasoning: '', blocked: !verdict.passed };
}

function screenWhole(text) {
  const screen = createAnswerScreen();
  screen.push(text);
  return screen.finish();
}

function localFallback(question, callbacks, partialShown) {
  const answer = localAnswer(question);
  const verdict = screenWhole(answer);
  if (!verdict.passed) console.warn('[AI] 🛡️ 本地回答被忠诚过滤器拦截:', verdict.reason);
  const final = verdict.passed ? answer : refusal(verdict.reason, true);
  // After a stream that broke off, the local answer starts on a line of its own.
  callbacks.onChunk?.(partialShown ? `\n${final}` : final);
  return { answer: final, reasoning: '', blocked: !verdict.passed };
}

/**
 * Answers one question. Callbacks: onChunk(text) for visible answer text, onThinking(text)
 * for reasoning, onDone(answer, reasoning, {blocked, local}) once. Resolves to the answer;
 * rejects only with BUSY_MESSAGE while another question is being answered.
 */
export async function askAssistant(question, callbacks = {}) {
  if (inProgress) throw new Error(BUSY_MESSAGE);
  inProgress = true;
  const text = String(question ?? '');
  let result;
  let local = false;
  let asked = false;
  let partialShown = false;
  const shown = {
    ...callbacks,
    onChunk: (chunk) => {
      partialShown = true;
      callbacks.onChunk?.(chunk);
    },
  };
  try {
    const snapshot = await serializeUBS();
    const messages = [
      { role: 'system', content: buildSystemPrompt(snapshot) },
      ...recentHistory(),
      { role: 'user', content: composeUserMessage(text) },
    ];
    addToHistory('user', text);
    asked = true;
    result = (await streamedAnswer(messages, shown)) || (await oneShotAnswer(messages, shown));
  } catch (err) {
    console.warn('[AI] DeepSeek 调用失败，回退到本地引擎:', err?.message || err);
    if (!asked) addToHistory('user', text);
    result = localFallback(text, callbacks, partialShown);
    local = true;
  } finally {
    inProgress = false;
  }
  // The history keeps what the user was shown, so a rejected answer never comes back as context.
  addToHistory('assistant', result.answer);
  trimHistory();
  callbacks.onDone?.(result.answer, result.reasoning, { blocked: result.blocked, local });
  return result.answer;
}
