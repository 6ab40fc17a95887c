import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { callDeepSeek, streamChat } from '../../../src/mind/dialogue/chat-client.js';
import { installFetch, jsonResponse, sse, streamResponse } from './fake-service.js';

const MESSAGES = [{ role: 'system', content: 's' }, { role: 'user', content: '你好' }];
let service;
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  service?.restore();
  service = null;
  delete window.__offlineEngine;
  vi.restoreAllMocks();
});

describe('request bodies', () => {
  it('a streaming call posts JSON with the configured defaults', async () => {
    service = installFetch(() => streamResponse([sse({ content: '好' }, 'DONE')]));
    await streamChat(MESSAGES);
    const [request] = service.requests;
    expect(request.url).toBe('/api/deepseek/chat');
    expect(request.method).toBe('POST');
    expect(request.headers).toEqual({ 'Content-Type': 'application/json' });
    expect(request.body).toEqual({
      messages: MESSAGES, stream: true, thinking: false, reasoning_effort: 'medium', temperature: 0.7, max_tokens: 4096,
    });
  });

  it('a streaming call takes its options over the defaults', async () => {
    service = installFetch(() => streamResponse([sse('DONE')]));
    await streamChat(MESSAGES, { thinking: true, reasoningEffort: 'high', temperature: 0.2, max_tokens: 300 });
    expect(service.requests[0].body).toMatchObject({ thinking: true, reasoning_effort: 'high', temperature: 0.2, max_tokens: 300 });
  });

  it('a one-shot call posts the same fields without reasoning effort and with stream false', async () => {
    service = installFetch(() => jsonResponse({ choices: [{ message: { content: '答' } }] }));
    await callDeepSeek(MESSAGES, { temperature: 0.9, max_tokens: 2048 });
    expect(service.requests[0].body).toEqual({ messages: MESSAGES, stream: false, thinking: false, temperature: 0.9, max_tokens: 2048 });
  });
});

describe('streaming', () => {
  it('passes reasoning and answer text to their callbacks and ends with both', async () => {
    service = installFetch(() => streamResponse([sse({ reasoning_content: '想' }, { content: '额' }), sse({ content: '叶' }, 'DONE')]));
    const seen = [];
    const result = await streamChat(MESSAGES, {
      onChunk: (t) => seen.push(['chunk', t]),
      onThinking: (t) => seen.push(['thinking', t]),
      onDone: (content, thinking) => seen.push(['done', content, thinking]),
    });
    expect(result).toEqual({ content: '额叶', thinking: '想' });
    expect(seen).toEqual([['thinking', '想'], ['chunk', '额'], ['chunk', '叶'], ['done', '额叶', '想']]);
  });

  it.each([
    ['an error body', jsonResponse({ error: '模型过载' }, 503), '模型过载'],
    ['no error field', jsonResponse({ message: 'x' }, 500), 'HTTP 500'],
    ['a body that is not JSON', jsonResponse('<html>bad gateway</html>', 502), 'HTTP 502'],
  ])('a non-success status with %s fails with its message', async (_name, response, message) => {
    service = installFetch(() => response);
    const onError = vi.fn();
    await expect(streamChat(MESSAGES, { onError })).rejects.toThrow(message);
    expect(onError.mock.calls[0][0].message).toBe(message);
  });

  it('a connection lost mid-stream fails after the chunks that arrived', async () => {
    service = installFetch(() => streamResponse([sse({ content: '前半' }), new Error('network reset')]));
    const chunks = [];
    const onError = vi.fn();
    await expect(streamChat(MESSAGES, { onChunk: (t) => chunks.push(t), onError })).rejects.toThrow('network reset');
    expect(chunks).toEqual(['前半']);
    expect(onError).toHaveBeenCalledTimes(1);
  });

  it('a stream that stops sending fails after 60 s without a byte', async () => {
    let fire = null;
    let armedFor = 0;
    const restoreClock = setClock({
      setTimeout: (fn, ms) => {
        fire = fn;
        armedFor = ms;
        return 1;
      },
      clearTimeout: () => {},
    });
    try {
      service = installFetch((body, request) => streamResponse([sse({ content: '半' })], { hang: true, signal: request.signal }));
      const chunks = [];
      const pending = streamChat(MESSAGES, { onChunk: (t) => chunks.push(t) });
      await new Promise((r) => setTimeout(r, 5));
      expect(chunks).toEqual(['半']);
      expect(armedFor).toBe(60000);
      fire(); // the stall timer, armed again before each read
      await expect(pending).rejects.toThrow('对话流长时间无响应');
    } finally {
      restoreClock();
    }
  });
});

describe('one-shot calls', () => {
  it.each([
    ['an answer', jsonResponse({ choices: [{ message: { content: '海马体负责记忆' } }] }), '海马体负责记忆'],
    ['no choices (the desktop offline answer)', jsonResponse({ error: '桌面离线模式' }), ''],
    ['a message without content', jsonResponse({ choices: [{ message: {} }] }), ''],
  ])('with %s gives %j', async (_name, response, expected) => {
    service = installFetch(() => response);
    expect(await callDeepSeek(MESSAGES)).toBe(expected);
  });

  it.each([
    ['a failed status', () => jsonResponse({ error: '限流' }, 429), '限流'],
    ['a transport error', () => { throw new TypeError('Failed to fetch'); }, 'Failed to fetch'],
    ['a body that is not JSON', () => jsonResponse('oops'), 'JSON'],
  ])('with %s gives nothing and logs why', async (_name, handler, why) => {
    service = installFetch(handler);
    expect(await callDeepSeek(MESSAGES)).toBeUndefined();
    const [tag, message] = console.warn.mock.calls.at(-1);
    expect(tag).toBe('[ThinkingEngine] API 调用失败:');
    expect(String(message)).toContain(why);
  });

  it('fails before any request when the offline engine reports no network', async () => {
    service = installFetch(() => jsonResponse({}));
    window.__offlineEngine = { isNetworkOnline: () => false };
    await expect(callDeepSeek(MESSAGES)).rejects.toThrow('[Thinking] 离线模式，跳过远端调用');
    expect(service.requests).toHaveLength(0);
  });
});
