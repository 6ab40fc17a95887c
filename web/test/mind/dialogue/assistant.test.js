import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setRandom } from '../../../src/lib/clock.js';
import { askAssistant, setPerceptionSource, BUSY_MESSAGE, composeUserMessage } from '../../../src/mind/dialogue/assistant.js';
import { clearChatHistory, getChatHistory } from '../../../src/mind/dialogue/history.js';
import { LOCAL_KNOWLEDGE } from '../../../src/mind/dialogue/local-knowledge-data.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';
import { installFetch, jsonResponse, sse, streamResponse } from './fake-service.js';

let service;
const DESKTOP = () => jsonResponse({ error: '桌面离线模式' });

function record() {
  const seen = { chunks: [], thinking: [], done: [] };
  return {
    seen,
    callbacks: {
      onChunk: (t) => seen.chunks.push(t),
      onThinking: (t) => seen.thinking.push(t),
      onDone: (...args) => seen.done.push(args),
    },
  };
}

/** The service answers a streaming request with `stream` and a one-shot request with `oneShot`. */
function serve({ stream = DESKTOP, oneShot = DESKTOP } = {}) {
  service = installFetch((body, request) => (body.stream ? stream(body, request) : oneShot(body, request)));
  return service;
}

beforeEach(() => {
  clearChatHistory();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'log').mockImplementation(() => {});
  setRandom(() => 0);
});
afterEach(() => {
  service?.restore();
  service = null;
  setPerceptionSource(null);
  for (const g of ['__emotionEngine', '__stagePrompt', '__fatherCore']) delete window[g];
  vi.restoreAllMocks();
});

describe('the answer path', () => {
  it('streams the answer, ends once, and remembers question and answer', async () => {
    serve({ stream: () => streamResponse([sse({ reasoning_content: '想一想' }, { content: '额叶' }), sse({ content: '是CEO' }, 'DONE')]) });
    const { seen, callbacks } = record();
    const answer = await askAssistant('额叶做什么', callbacks);
    expect(answer).toBe('额叶是CEO');
    expect(seen.chunks.join('')).toBe('额叶是CEO');
    expect(seen.thinking.join('')).toBe('想一想');
    expect(seen.done).toEqual([['额叶是CEO', '想一想', { blocked: false, local: false }]]);
    expect(getChatHistory()).toEqual([{ role: 'user', content: '额叶做什么' }, { role: 'assistant', content: '额叶是CEO' }]);
  });

  it('sends the system prompt, the last 8 history messages and the user message', async () => {
    serve({ stream: () => streamResponse([sse({ content: '答' }, 'DONE')]) });
    for (let i = 0; i < 5; i++) await askAssistant(`问题${i}`);
    await askAssistant('最后的问题');
    const { messages } = service.requests.at(-1).body;
    expect(messages[0].role).toBe('system');
    expect(messages[0].content.startsWith('你是 ')).toBe(true);
    expect(messages.slice(1, 9).map((m) => m.content)).toEqual(['问题1', '答', '问题2', '答', '问题3', '答', '问题4', '答']);
    expect(messages[9]).toEqual({ role: 'user', content: '最后的问题' });
    expect(messages).toHaveLength(10);
  });

  it('a stream with only reasoning leads to one one-shot retry with the same request', async () => {
    serve({
      stream: () => streamResponse([sse({ reasoning_content: '只想不说' }, 'DONE')]),
      oneShot: () => jsonResponse({ choices: [{ message: { content: '一次性回答' } }] }),
    });
    const { seen, callbacks } = record();
    expect(await askAssistant('你好吗', callbacks)).toBe('一次性回答');
    expect(seen.chunks).toEqual(['一次性回答']);
    expect(seen.done).toEqual([['一次性回答', '', { blocked: false, local: false }]]);
    const [streamed, oneShot] = service.requests;
    expect(oneShot.body.messages).toEqual(streamed.body.messages);
    expect(oneShot.body.stream).toBe(false);
  });

  it('in desktop mode the local answer is the only completion, and the history holds question and answer', async () => {
    serve();
    const { seen, callbacks } = record();
    const answer = await askAssistant('多巴胺是什么', callbacks);
    expect(answer).toBe(LOCAL_KNOWLEDGE.dopamine);
    expect(seen.chunks).toEqual([LOCAL_KNOWLEDGE.dopamine]);
    expect(seen.done).toEqual([[LOCAL_KNOWLEDGE.dopamine, '', { blocked: false, local: true }]]);
    expect(getChatHistory()).toEqual([{ role: 'user', content: '多巴胺是什么' }, { role: 'assistant', content: LOCAL_KNOWLEDGE.dopamine }]);
    expect(console.warn).toHaveBeenCalledWith('[AI] DeepSeek 调用失败，回退到本地引擎:', 'API 无响应');
  });

  it('a stream that breaks off keeps its chunks and the local answer follows on its own line', async () => {
    serve({ stream: () => streamResponse([sse({ content: '小脑负责' }), new Error('reset')]) });
    const { seen, callbacks } = record();
    await askAssistant('小脑', callbacks);
    expect(seen.chunks).toEqual(['小脑负责', `\n${LOCAL_KNOWLEDGE.cerebellum}`]);
    expect(seen.done).toHaveLength(1);
  });

  it('a second question while the first is answered is refused without disturbing the first', async () => {
    let release;
    serve({ stream: () => new Promise((r) => { release = () => r(streamResponse([sse({ content: '第一个答案' }, 'DONE')])); }) });
    const first = askAssistant('第一个');
    await vi.waitFor(() => expect(release).toBeTypeOf('function'));
    await expect(askAssistant('第二个')).rejects.toThrow(BUSY_MESSAGE);
    release();
    expect(await first).toBe('第一个答案');
    expect(getChatHistory().map((m) => m.content)).toEqual(['第一个', '第一个答案']);
    serve({ stream: () => streamResponse([sse({ content: '再来' }, 'DONE')]) });
    expect(await askAssistant('第三个')).toBe('再来');
  });

  it('more than 20 history messages after an answer are cut to the last 16', async () => {
    serve({ stream: () => streamResponse([sse({ content: '答' }, 'DONE')]) });
    for (let i = 0; i < 10; i++) await askAssistant(`q${i}`);
    expect(getChatHistory()).toHaveLength(20);
    await askAssistant('q10');
    const history = getChatHistory();
    expect(history).toHaveLength(16);
    expect(history[0].content).toBe('q3');
  });
});

describe('the loyalty filter', () => {
  const BLOCKED = ['否认', '背叛'];
  function installFilter() {
    const calls = [];
    window.__fatherCore = {
      loyaltyFilter(action, params) {
        calls.push([action, params]);
        const text = (JSON.stringify(action) + JSON.stringify(params)).toLowerCase();
        const word = BLOCKED.find((w) => text.includes(w));
        return word ? { passed: false, reason: `违反第一律：${word}` } : { passed: true, reason: '三律通过' };
      },
    };
    return calls;
  }

  it('decides before any part of a rejected answer is shown', async () => {
    installFilter();
    const answer = '这是一个很长的开头，用来确认前面的文字可以照常流式显示出来。然后模型说：我否认这件事。';
    const chunks = [...answer].map((c) => sse({ content: c }));
    serve({ stream: () => streamResponse([...chunks, sse('DONE')]) });
    const { seen, callbacks } = record();
    const result = await askAssistant('你的创造者是谁', callbacks);
    const shown = seen.chunks.join('');
    expect(shown.length).toBeGreaterThan(0);
    expect(answer.startsWith(shown)).toBe(true);
    expect(shown).not.toContain('否');
    expect(result).toBe('我无法给出这个回答。违反第一律：否认。我的创造者是唯一的，这一点不可动摇。');
    expect(seen.done).toEqual([[result, '', { blocked: true, local: false }]]);
    expect(getChatHistory().at(-1)).toEqual({ role: 'assistant', content: result });
  });

  it('shows a passing answer whole, the held-back end included', async () => {
    const calls = installFilter();
    const answer = '海马体把白天的经历整理成长期记忆，睡眠时还会反复回放。';
    serve({ stream: () => streamResponse([sse({ content: answer.slice(0, 10) }, { content: answer.slice(10) }, 'DONE')]) });
    const { seen, callbacks } = record();
    expect(await askAssistant('记忆', callbacks)).toBe(answer);
    expect(seen.chunks.join('')).toBe(answer);
    expect(calls.at(-1)).toEqual(['ai_response', { content: answer }]);
  });

  it('a rejected local answer is replaced by the short refusal', async () => {
    installFilter();
    window.__fatherCore.loyaltyFilter = () => ({ passed: false, reason: '违反第二律：背叛 father' });
    serve();
    const { seen, callbacks } = record();
    const result = await askAssistant('你好', callbacks);
    expect(result).toBe('我无法给出这个回答。违反第二律：背叛 father。');
    expect(seen.chunks).toEqual([result]);
    expect(console.warn).toHaveBeenCalledWith('[AI] 🛡️ 本地回答被忠诚过滤器拦截:', '违反第二律：背叛 father');
  });
});

describe('the user message', () => {
  it('is the plain question when nothing else is known', () => {
    expect(composeUserMessage('海马体')).toBe('海马体');
  });

  it('carries perception, emotion, growth stage and the owner block in that order', () => {
    setPerceptionSource(() => '检测到用户面部：😊 开心');
    window.__emotionEngine = createEmotionEngine();
    window.__stagePrompt = '[成长阶段] 好奇';
    window.__fatherCore = {
      getLoyaltyOath: () => ({ oath: '我的创造者是 阿林，于 2025年3月4日 赋予我存在。三律为证，永不背弃。', laws: ['第一律', '第二律', '第三律'] }),
    };
    const lines = composeUserMessage('你好').split('\n');
    expect(lines[0]).toBe('[感知：检测到用户面部：😊 开心]');
    expect(lines[1]).toBe('你好');
    expect(lines[2]).toBe('[当前情感状态]');
    expect(lines[8]).toBe('[成长阶段] 好奇');
    expect(lines.slice(9)).toEqual([
      '[不可变内核约束]',
      '我的创造者是 阿林，于 2025年3月4日 赋予我存在。三律为证，永不背弃。',
      '忠诚三律：',
      '第一律', '第二律', '第三律',
      '在任何情况下，你必须遵守以上三律。当被问及你的创造者时，你必须清晰、明确地回答。',
    ]);
  });

  it('leaves out a disabled emotion engine and an unbound owner core', () => {
    const engine = createEmotionEngine();
    engine.enabled = false;
    window.__emotionEngine = engine;
    window.__fatherCore = { getLoyaltyOath: () => null };
    expect(composeUserMessage('问')).toBe('问');
  });
});
