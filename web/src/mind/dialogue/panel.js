// The AI panel of the main page: sends questions, shows streamed answers and reasoning,
// reads answers aloud and passes each answer on to the twin and the emotion engine.
// The panel's markup comes from the page; this module fills and wires it.
import './ai-panel.css';
import { emitBrainEvent } from '../../lib/events.js';
import { onAuthChange as onSignInChange } from '../../service/auth/session.js';
import { askAssistant } from './assistant.js';
import { bridgeAnswer, bridgeFailure } from './bridges.js';
import { clearChatHistory } from './history.js';
import {
  addSpeakButton, appendPlainMessage, appendStreamingAnswer, messageList, scrollToBottom, speakWithButton,
} from './messages.js';
import { speech } from './speech.js';
import { getSmartSuggestions } from './suggestions.js';

export const UNAVAILABLE_TEXT = '抱歉，AI 暂时不可用，已切换到本地模式。';
const THINKING_CLEAR_MS = 3000;

const state = { installed: false, autoRead: true, showThinking: false, thinkingTimer: null };
const $ = (id) => globalThis.document?.getElementById(id) || null;

function finishAnswer(message, answer) {
  message.settle();
  const button = addSpeakButton(message.el, answer);
  if (state.autoRead) speakWithButton(button, answer);
  scrollToBottom();
}

function showReasoning(text) {
  const el = $('ai-thinking');
  if (!el) return;
  clearTimeout(state.thinkingTimer);
  el.textContent = `🧠 ${text}`;
  el.style.opacity = '1';
}

function scheduleReasoningClear() {
  const el = $('ai-thinking');
  if (!el) return;
  clearTimeout(state.thinkingTimer);
  // Emptied rather than hidden: the same element shows the engines' thoughts afterwards.
  state.thinkingTimer = setTimeout(() => {
    el.textContent = '';
  }, THINKING_CLEAR_MS);
}

/** Sends one question (trimmed; empty text does nothing). Resolves when it is answered. */
export async function sendQuestion(text) {
  const question = String(text ?? '').trim();
  if (!question) return null;
  $('ai-suggestions')?.remove();
  appendPlainMessage('user', question);
  const input = $('ai-input');
  if (input) input.value = '';
  emitBrainEvent('userMessage', { text: question });
  const message = appendStreamingAnswer();
  let reasoning = '';
  try {
    return await askAssistant(question, {
      onChunk: (chunk) => message.append(chunk),
      onThinking: (chunk) => {
        if (!state.showThinking) return;
        reasoning += chunk;
        showReasoning(reasoning);
      },
      onDone: (answer, _reasoning, info = {}) => {
        // A rejected answer was never shown: the refusal takes the message's place.
        if (info.blocked) message.replace(answer);
        finishAnswer(message, answer);
        if (state.showThinking) scheduleReasoningClear();
        emitBrainEvent('aiResponse', { text: answer });
        bridgeAnswer(answer);
      },
    });
  } catch (err) {
    message.settle();
    message.replace(UNAVAILABLE_TEXT);
    bridgeFailure();
    return null;
  }
}

/**
 * Adds a message from another module: "ai" messages get a read-aloud button and are read at
 * once when speakNow is set and auto-read is on; other roles are plain text.
 */
export function appendMessage(role, text, speakNow = false) {
  const el = appendPlainMessage(role, text);
  if (!el || role !== 'ai') return el;
  const button = addSpeakButton(el, text);
  if (speakNow && state.autoRead) speakWithButton(button, text);
  return el;
}

export function setAutoRead(on) {
  state.autoRead = !!on;
  const button = $('btn-tts-toggle');
  if (button) {
    button.classList.toggle('muted', !state.autoRead);
    button.title = state.autoRead ? '自动朗读已开启' : '自动朗读已关闭';
  }
  if (!state.autoRead) speech().stop?.();
  return state.autoRead;
}

/** The reasoning display on or off (the camera switches it on). */
export function setThinkingDisplay(on, title) {
  state.showThinking = !!on;
  const button = $('btn-thinking-toggle');
  if (button) {
    button.title = title || (state.showThinking ? '思维链已开启' : '思维链已关闭');
    button.style.background = state.showThinking ? 'rgba(0,150,255,0.2)' : '';
  }
  return state.showThinking;
}

export function getPanelState() {
  return { autoRead: state.autoRead, showThinking: state.showThinking, installed: state.installed };
}

async function showSuggestions() {
  const list = messageList();
  if (!list || list.children.length) return;
  const questions = await getSmartSuggestions();
  if (list.children.length) return;
  const box = globalThis.document.createElement('div');
  box.id = 'ai-suggestions';
  box.className = 'ai-suggestions';
  for (const q of questions) {
    const chip = globalThis.document.createElement('button');
    chip.type = 'button';
    chip.className = 'ai-suggestion';
    chip.textContent = q;
    chip.addEventListener('click', () => sendQuestion(q));
    box.appendChild(chip);
  }
  list.appendChild(box);
}

/** Forgets the conversation: the history sent with questions and the messages shown. */
export function resetConversation() {
  clearChatHistory();
  const list = messageList();
  if (list) list.textContent = '';
  showSuggestions();
}

// The page stays open across a sign-out and the next sign-in: one user's conversation must
// neither be shown to the next nor sent along with the next user's questions.
function followUser(onAuthChange) {
  let userId = globalThis.window?.__VELTRIX_USER__?.id ?? null;
  onAuthChange?.((user) => {
    const id = user?.id ?? null;
    if (id === userId) return;
    userId = id;
    resetConversation();
  });
}

function enable(button) {
  button?.removeAttribute('aria-disabled');
}

/** Wires the panel's input, send button and toggles once (the toolbar button belongs to the panel switch). */
export function installAiPanel({ onAuthChange = onSignInChange } = {}) {
  if (state.installed) return true;
  const input = $('ai-input');
  const send = $('ai-send');
  if (!input || !send || !messageList()) return false;
  state.installed = true;
  send.addEventListener('click', () => sendQuestion(input.value));
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      sendQuestion(input.value);
    }
  });
  const tts = $('btn-tts-toggle');
  tts?.addEventListener('click', () => setAutoRead(!state.autoRead));
  const thinking = $('btn-thinking-toggle');
  thinking?.addEventListener('click', () => setThinkingDisplay(!state.showThinking));
  enable(tts);
  enable(thinking);
  setAutoRead(state.autoRead);
  setThinkingDisplay(state.showThinking);
  showSuggestions();
  followUser(onAuthChange);
  return true;
}
