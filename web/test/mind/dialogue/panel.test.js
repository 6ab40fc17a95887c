import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installAiPanel, appendMessage, sendQuestion, UNAVAILABLE_TEXT } from '../../../src/mind/dialogue/panel.js';
import { getChatHistory } from '../../../src/mind/dialogue/history.js';
import { setSpeechProvider } from '../../../src/mind/dialogue/speech.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';
import { installFetch, sse, streamResponse } from './fake-service.js';

const PANEL = `
  <div id="hud-panel"><div id="ai-thinking"></div></div>
  <aside id="ai-panel">
    <button id="btn-thinking-toggle" aria-disabled="true"></button>
    <button id="btn-tts-toggle" aria-disabled="true"></button>
    <div id="ai-messages"></div>
    <input id="ai-input" /><button id="ai-send"></button>
  </aside>`;

let service;
let authListener;
let answerWith;
const spoken = [];

beforeAll(() => {
  document.body.innerHTML = PANEL;
  setSpeechProvider({ speak: (text, { onEnd }) => { spoken.push(text); onEnd?.(); }, stop: () => {}, isSpeaking: () => false });
  service = installFetch(() => answerWith());
  installAiPanel({ onAuthChange: (fn) => { authListener = fn; } });
});
afterAll(() => {
  service.restore();
  setSpeechProvider(null);
  delete window.__emotionEngine;
});
beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  answerWith = () => streamResponse([sse({ content: '好的' }, 'DONE')]);
});

const messages = () => [...document.querySelectorAll('#ai-messages .ai-msg')];

describe('the AI panel', () => {
  it('enables its toggles and offers suggestions while empty', async () => {
    expect(document.getElementById('btn-tts-toggle').hasAttribute('aria-disabled')).toBe(false);
    await vi.waitFor(() => expect(document.querySelectorAll('.ai-suggestion')).toHaveLength(6));
  });

  it('shows markup in the question and the answer as text, and reads the answer aloud', async () => {
    const evil = '<img src=x onerror="window.__xss=1"><b>粗</b>';
    answerWith = () => streamResponse([sse({ content: evil }, 'DONE')]);
    const input = document.getElementById('ai-input');
    input.value = '  <i>问</i>  ';
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    await vi.waitFor(() => expect(document.querySelector('.ai-msg.ai:not(.streaming) .speak-btn')).not.toBeNull());
    const [user, ai] = messages().slice(-2);
    expect(user.className).toBe('ai-msg user');
    expect(user.textContent).toBe('<i>问</i>');
    expect(ai.querySelector('.ai-msg-text').textContent).toBe(evil);
    expect(document.querySelectorAll('#ai-messages img, #ai-messages b, #ai-messages i')).toHaveLength(0);
    expect(document.querySelector('.ai-suggestions')).toBeNull();
    expect(input.value).toBe('');
    expect(spoken.at(-1)).toBe(evil);
  });

  it('does nothing for an empty question', async () => {
    const before = messages().length;
    expect(await sendQuestion('   ')).toBeNull();
    expect(messages()).toHaveLength(before);
  });

  it('a question while another is answered shows the unavailable notice and tells the emotion engine', async () => {
    const engine = createEmotionEngine();
    window.__emotionEngine = engine;
    let release;
    answerWith = () => new Promise((r) => { release = () => r(streamResponse([sse({ content: '很长的回答'.repeat(11) }, 'DONE')])); });
    const first = sendQuestion('第一个');
    await vi.waitFor(() => expect(release).toBeTypeOf('function'));
    await sendQuestion('第二个');
    const second = messages().at(-1);
    expect(second.textContent).toBe(UNAVAILABLE_TEXT);
    expect(second.classList.contains('streaming')).toBe(false);
    expect(engine.interactionLog.map((r) => r.type)).toEqual(['ai_error']);
    release();
    await first;
    expect(engine.interactionLog.map((r) => r.type)).toEqual(['ai_error', 'ai_response_helpful']);
  });

  it('an "ai" message from another module gets a read-aloud button; other roles are plain text', () => {
    const ai = appendMessage('ai', '<u>提醒</u>', true);
    const system = appendMessage('system', '<u>系统</u>');
    expect(ai.querySelector('.ai-msg-text').textContent).toBe('<u>提醒</u>');
    expect(ai.querySelector('.speak-btn').title).toBe('朗读');
    expect(spoken.at(-1)).toBe('<u>提醒</u>');
    expect(system.querySelector('.speak-btn')).toBeNull();
    expect(document.querySelectorAll('#ai-messages u')).toHaveLength(0);
  });

  it('forgets the conversation when another user signs in', async () => {
    expect(getChatHistory().length).toBeGreaterThan(0);
    authListener({ id: 'u1' });
    expect(getChatHistory()).toEqual([]);
    expect(messages()).toHaveLength(0);
    await sendQuestion('新用户的问题');
    authListener({ id: 'u1' });
    expect(getChatHistory().map((m) => m.content)).toEqual(['新用户的问题', '好的']);
    authListener(null);
    expect(getChatHistory()).toEqual([]);
  });
});
