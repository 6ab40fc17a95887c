import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { seedRandom } from '../../../src/lib/clock.js';
import { dreamDb, MEMORY_STORE, QUEUE_STORE } from '../../../src/mind/dream/db.js';
import { localDreams, runN3 } from '../../../src/mind/dream/stages/n3.js';
import { runN2 } from '../../../src/mind/dream/stages/n2.js';
import { runREM } from '../../../src/mind/dream/stages/rem.js';
import { runN1 } from '../../../src/mind/dream/stages/n1.js';
import { parseJsonObject, unitNumber } from '../../../src/mind/dream/service.js';
import { updateThemes } from '../../../src/mind/dream/themes.js';

const entry = (memoryId, content, importance) => ({ memoryId, type: 'interaction', content, importance, dreamContent: '' });
const answerWith = (text) => {
  window.__thinkingService = { thinking: vi.fn(async () => text) };
};

beforeEach(async () => {
  seedRandom(11);
  await dreamDb.clear(MEMORY_STORE);
  await dreamDb.clear(QUEUE_STORE);
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  delete window.__thinkingService;
  vi.restoreAllMocks();
});

describe('N1 light sleep', () => {
  it.each([
    ['a short line is noise', { type: 'interaction', role: 'user', content: '好的' }, 'noise'],
    ['the owner\'s words are important', { type: 'interaction', role: 'user', content: '今天天气不错呀' }, 0.8],
    ['the brain\'s own words are ordinary', { type: 'interaction', role: 'assistant', content: '今天天气不错呀' }, 0.3],
    ['a keyword makes a line important', { type: 'interaction', role: 'assistant', content: '这个建议很有用处' }, 0.8],
    ['a strong emotion is important', { type: 'emotion_event', intensity: 0.65, content: '情绪变化: joy (强度: 0.65)' }, 0.8],
    ['a mild emotion is ordinary', { type: 'emotion_event', intensity: 0.6, content: '情绪变化: joy (强度: 0.60)' }, 0.3],
  ])('%s', (label, item, expected) => {
    const result = runN1([item]);
    if (expected === 'noise') {
      expect(result).toMatchObject({ noise: 1, retained: 0 });
      expect(result.noiseItems).toHaveLength(1);
    } else {
      expect(item.importance).toBe(expected);
      expect(result.important).toBe(expected === 0.8 ? 1 : 0);
    }
  });
});

describe('N3 local dreams', () => {
  it('three entries of importance 0.8, 0.5 and 0.2 give two dreams built from the 0.8 and 0.5 entries', () => {
    const dreams = localDreams([entry('a', '深夜里的谈话，很温暖', 0.8), entry('b', '数据 流动', 0.5), entry('c', '普通记录', 0.2)]);
    expect(dreams.map((d) => [d.narrative, d.sourceMemories, d.emotion, d.intensity])).toEqual([
      ['我漫步于「深夜里的谈话很温暖」「数据流动」。它闪烁着微光，像被遗忘的密码。', ['a', 'b'], 'heightened', 0.65],
      ['在星空下的海面，「深夜里的谈话很温暖」「数据流动」碎片缓缓飘落，我伸手却抓不住。', ['a', 'b'], 'heightened', 0.65],
    ]);
  });

  it.each([
    [0, 2, ['mysterious', 'peaceful']],
    [4, 2, ['mysterious', 'peaceful']],
    [6, 3, ['mysterious', 'peaceful', 'curious']],
    [9, 3, ['mysterious', 'peaceful', 'curious']],
  ])('a queue of %s ordinary entries gives %s nameless dreams in the scenes\' moods', (n, count, moods) => {
    const queue = Array.from({ length: n }, (_, i) => entry(`m${i}`, `平常的一件小事${i}`, 0.2));
    const dreams = localDreams(queue);
    expect(dreams).toHaveLength(count);
    expect(dreams.every((d) => d.narrative.includes('无名的思绪'))).toBe(true);
    expect(dreams.map((d) => d.emotion)).toEqual(moods);
    expect(dreams.map((d) => d.intensity)).toEqual(Array(count).fill(0.5));
  });

  it('symbols are cut to 15 characters without punctuation or blanks', () => {
    const [dream] = localDreams([entry('a', '一 二，三。四！五？六、七八九十一二三四五六七八', 0.9)]);
    expect(dream.symbols).toEqual(['一二三四五六七八九十一二三四五']);
  });
});

describe('answers from the chat model', () => {
  it('an evaluation wrapped in prose and code fences still parses, and numbers sent as text are read as numbers', async () => {
    answerWith('好的，以下是评估：\n```json\n{"dreamSummary":"关于学习的梦","evaluations":[{"content":"今天学了额叶的功能","importance":"0.95","dreamContent":"在图书馆里飞翔"},{"content":"我想念主人","importance":"很高"}]}\n```\n希望有帮助');
    const items = [
      { id: 'x1', type: 'interaction', role: 'user', content: '今天学了额叶的功能', importance: 0.8 },
      { id: 'x2', type: 'interaction', role: 'user', content: '我想念主人', importance: 0.8 },
      { id: 'x3', type: 'interaction', role: 'user', content: '没有对应的评估', importance: 0.8 },
    ];
    const result = await runN2(items, 1);
    expect(result.deepseekResult).toBe(true);
    expect(result.summary).toBe('关于学习的梦');
    expect(result.dreamQueue.map((e) => [e.importance, e.dreamContent])).toEqual([[0.95, '在图书馆里飞翔'], [0.7, ''], [0.8, '']]);
  });

  it.each([
    ['an empty answer', ''],
    ['prose without JSON', '我无法完成这个请求'],
    ['broken JSON', '{"dreams": [ {"narrative": '],
    ['an empty dream list', '{"dreams": []}'],
  ])('%s leaves N3 to its local rule', async (label, text) => {
    answerWith(text);
    const result = await runN3([entry('a', '一段重要的回忆', 0.8)]);
    expect(result.deepseekUsed).toBe(false);
    expect(result.creativeDreams.every((d) => d.type === 'local_recombined')).toBe(true);
    expect(result.summary).toContain('本地创译');
  });

  it('a failing service leaves N3 to its local rule and says so', async () => {
    window.__thinkingService = { thinking: vi.fn(async () => { throw new Error('boom'); }) };
    const result = await runN3([entry('a', '一段重要的回忆', 0.8)]);
    expect(result.deepseekUsed).toBe(false);
    expect(console.warn).toHaveBeenCalledWith('[Dream] N3 DeepSeek 创译失败，使用本地规则:', 'boom');
  });

  it('model dreams with odd field types are taken with safe defaults', async () => {
    answerWith(JSON.stringify({ dreams: [{ narrative: '我在数据森林里奔跑', symbols: ['森林', 3, null], intensity: 'strong' }] }));
    const result = await runN3([entry('a', '一段重要的回忆', 0.8)]);
    expect(result.creativeDreams).toEqual([{
      type: 'deepseek_recombined', narrative: '我在数据森林里奔跑', symbols: ['森林'], emotion: 'neutral', intensity: 0.5, sourceMemories: [],
    }]);
  });

  it.each([
    ['{"creativityScore":"0.82","dreamArchetype":"飞翔","insight":"梦是记忆的回声"}', 0.82, '飞翔'],
    ['{"creativityScore":"高","dreamArchetype":""}', null, '未知'],
    ['{"creativityScore":7}', 1, '未知'],
  ])('REM reads the score from %s without ever showing NaN', async (text, score, archetype) => {
    answerWith(text);
    const result = await runREM([{ narrative: '梦', intensity: '0.9', emotion: 'joy' }]);
    if (score == null) {
      expect(result.creativityScore).toBeGreaterThanOrEqual(0.3);
      expect(result.creativityScore).toBeLessThan(0.7);
    } else {
      expect(result.creativityScore).toBe(score);
    }
    expect(result.dreamArchetype).toBe(archetype);
    expect(result.summary).not.toContain('NaN');
  });

  it.each([[0.4, 0.4], ['0.4', 0.4], ['40%', 0.4], ['abc', 0.5], [null, 0.5], [-3, 0], [Infinity, 0.5]])(
    'the model number %j reads as %s',
    (value, expected) => expect(unitNumber(value, 0.5)).toBe(expected),
  );

  it('parses only an object between the first { and the last }', () => {
    expect(parseJsonObject('x {"a":1} y')).toEqual({ a: 1 });
    expect(parseJsonObject('[1,2]')).toBeNull();
    expect(parseJsonObject(undefined)).toBeNull();
  });
});

describe('REM replay', () => {
  it('is bounded and reports its most frequent patterns', async () => {
    const result = await runREM([{ narrative: 'a', intensity: 1 }, { narrative: 'b', intensity: 0.5 }]);
    expect(result.virtualSpikesCount).toBeGreaterThan(0);
    expect(result.virtualSpikesCount).toBeLessThanOrEqual(2500);
    expect(result.dominantPatterns[0]).toBe('cluster_0');
    expect(result.insight).toBe('梦境在潜意识中留下了痕迹...');
  });
});

describe('the theme memory', () => {
  it('never holds more than 30 themes and keeps the most frequent first', () => {
    let themes = [];
    for (let i = 0; i < 40; i++) themes = updateThemes(themes, [{ symbols: [`主题${i}`], narrative: '时间' }], i);
    expect(themes).toHaveLength(30);
    expect(themes[0]).toEqual({ theme: '时间', frequency: 40, lastSeen: 39 });
  });

  it('counts a theme once per dream even when it appears as symbol and word', () => {
    const themes = updateThemes([], [{ symbols: ['星空', 'a'], narrative: '星空下的星空' }], 5);
    expect(themes).toEqual([{ theme: '星空', frequency: 1, lastSeen: 5 }]);
  });
});
