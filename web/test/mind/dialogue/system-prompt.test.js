import { afterEach, describe, expect, it, vi } from 'vitest';
import { buildSystemPrompt } from '../../../src/mind/dialogue/system-prompt.js';
import { createThinkingService } from '../../../src/mind/dialogue/thinking-service.js';
import { CONFIG } from '../../../src/main/config.js';
import { installFetch, jsonResponse } from './fake-service.js';

describe('the system prompt', () => {
  it('starts with the identity and carries knowledge, style and length lines in order', () => {
    const lines = buildSystemPrompt(undefined).split('\n');
    const sp = CONFIG.deepseek.systemPrompt;
    expect(lines.slice(0, 3)).toEqual([`你是 ${sp.role}。`, sp.personality, sp.tone]);
    expect(lines[3]).toBe('你的知识库涵盖以下领域：');
    expect(lines[4]).toBe('1. 脑科学：43个脑区功能与交互、神经递质系统、神经可塑性');
    expect(lines[10]).toBe('7. 通用知识：日常聊天、建议、问答、创意');
    expect(lines[11]).toBe('对话风格：');
    expect(lines[17]).toBe('- 如果用户需要建议，提供实用见解');
    expect(lines.at(-1)).toBe('回答长度：简洁为主（100-300字），除非用户要求详细。');
    expect(lines).toHaveLength(19);
  });

  it('ends with the brain-state line and the signed-in user', () => {
    const text = buildSystemPrompt({ active: { viewLevel: 'macro' }, user: { name: '阿林', isLoggedIn: true } });
    expect(text.endsWith('回答长度：简洁为主（100-300字），除非用户要求详细。\n[Veltrix 当前状态] 视口级别: macro\n当前用户: 阿林')).toBe(true);
  });

  it('adds nothing for a snapshot with nothing on screen and no user', () => {
    expect(buildSystemPrompt({ timestamp: 'x', active: {} })).toBe(buildSystemPrompt(undefined));
  });
});

describe('the thinking service', () => {
  let service;
  afterEach(() => {
    service?.restore();
    delete window.__offlineEngine;
    vi.restoreAllMocks();
  });

  it('sends the prompt as one user message with the given temperature and token limit', async () => {
    service = installFetch(() => jsonResponse({ choices: [{ message: { content: '整理完毕' } }] }));
    const answer = await createThinkingService().thinking('整理知识图谱', { temperature: 0.3, maxTokens: 512 });
    expect(answer).toBe('整理完毕');
    expect(service.requests[0].body).toMatchObject({ messages: [{ role: 'user', content: '整理知识图谱' }], temperature: 0.3, max_tokens: 512, stream: false });
  });

  it('asks for 2048 tokens unless told otherwise', async () => {
    service = installFetch(() => jsonResponse({}));
    expect(await createThinkingService().thinking('x')).toBe('');
    expect(service.requests[0].body.max_tokens).toBe(2048);
  });

  it.each([
    ['a service failure', () => { throw new Error('down'); }, null],
    ['the offline engine', () => jsonResponse({}), { isNetworkOnline: () => false }],
  ])('answers empty text after %s', async (_name, handler, offline) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    service = installFetch(handler);
    if (offline) window.__offlineEngine = offline;
    expect(await createThinkingService().thinking('x')).toBe('');
    if (offline) expect(console.warn).toHaveBeenCalledWith('[Main] thinking service fallback:', '[Thinking] 离线模式，跳过远端调用');
  });
});
