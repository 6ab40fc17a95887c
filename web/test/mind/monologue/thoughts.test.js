import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { seedRandom, setClock } from '../../../src/lib/clock.js';
import { composeLocalThought } from '../../../src/mind/monologue/local-thoughts.js';
import { PHASE_OPENINGS } from '../../../src/mind/monologue/local-thought-data.js';
import { noteEvent, noteRegion, resetBrainContext } from '../../../src/mind/monologue/brain-context.js';
import { monologueDb, MONOLOGUE_STORE } from '../../../src/mind/monologue/db.js';
import {
  cleanAnswer, generateMonologue, getLastMonologueSnippet, getSelfModel, initInnerMonologue, resetMonologue,
} from '../../../src/mind/monologue/engine.js';
import { toneText, trajectoryLine } from '../../../src/mind/monologue/emotion.js';
import { buildMonologuePrompt, stateLine } from '../../../src/mind/monologue/prompt.js';

const T = new Date(2025, 2, 4, 9, 5).getTime();
const base = {
  at: T, phaseId: 'activeMorning', hour: 9, minute: 5, fatigue: 0.2, energy: 0.95,
  region: null, events: [], dream: '', themes: [], lastInput: null,
};

beforeEach(async () => {
  await monologueDb.clear(MONOLOGUE_STORE);
  resetBrainContext();
  seedRandom(5);
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

afterEach(() => {
  resetMonologue();
  delete window.__thinkingService;
  delete window.__dreamEngine;
  vi.restoreAllMocks();
});

const filled = (template, time) => template.replace('{time}', time);

describe('local thoughts from the brain\'s own state', () => {
  it.each([
    ['wake', 6, 10], ['activeMorning', 9, 5], ['nap', 12, 30], ['activeAfternoon', 15, 0],
    ['evening', 19, 45], ['lightSleep', 23, 0], ['deepSleep', 3, 7],
  ])('in the %s phase the thought opens with that phase\'s words and the time', (phaseId, hour, minute) => {
    const time = `${hour}:${String(minute).padStart(2, '0')}`;
    for (let i = 0; i < 5; i++) {
      const { text } = composeLocalThought({ ...base, phaseId, hour, minute });
      expect(PHASE_OPENINGS[phaseId].some((o) => text.startsWith(filled(o, time)))).toBe(true);
      expect(text).not.toMatch(/[{}]|undefined|NaN/);
      expect(text.length).toBeLessThanOrEqual(200);
    }
  });

  it.each([
    ['a recent event is reflected on first', { events: [{ name: 'wakeUp', detail: { cycleCount: 2, memoriesConsolidated: 6 }, at: T - 60_000 }], region: { name: '额叶', at: T } }, '2个睡眠周期里醒来，6条记忆'],
    ['a region seen in the last minutes', { region: { name: '海马体', at: T - 120_000 } }, '海马体'],
    ['the last dream', { dream: '我漫步于「星光」。它闪烁着微光，像被遗忘的密码。' }, '我漫步于「星光」'],
    ['a long silence of the owner', { lastInput: T - 7 * 60_000 }, '7分钟'],
  ])('%s', (label, extra, expected) => {
    const texts = Array.from({ length: 8 }, () => composeLocalThought({ ...base, ...extra }).text);
    expect(texts.some((t) => t.includes(expected))).toBe(true);
  });

  it('an old region or event is not brought up', () => {
    for (let i = 0; i < 10; i++) {
      const { text } = composeLocalThought({
        ...base, region: { name: '海马体', at: T - 3_600_000 }, events: [{ name: 'sleepStart', detail: {}, at: T - 3_600_000 }],
      });
      expect(text).not.toContain('海马体');
      expect(text).not.toContain('困意');
    }
  });

  it('high fatigue is felt when the brain notices its body', () => {
    const texts = Array.from({ length: 10 }, () => composeLocalThought({ ...base, fatigue: 0.8 }).text);
    expect(texts.some((t) => t.includes('80%'))).toBe(true);
  });

  it('the opening is not repeated from one thought to the next', () => {
    let previous = {};
    for (let i = 0; i < 10; i++) {
      const thought = composeLocalThought(base, previous);
      expect(thought.opening).not.toBe(previous.opening);
      previous = { opening: thought.opening, focus: thought.focus };
    }
  });
});

describe('one thought without the chat service', () => {
  it('speaks from the dream engine and the region in view, then stores and announces the thought', async () => {
    setClock({ now: () => T });
    window.__dreamEngine = { getLastDreamSummary: () => '在星空下的海面，无名的思绪碎片缓缓飘落', getDreamThemes: () => [{ theme: '星空' }] };
    noteRegion('颞叶', T - 1000);
    noteEvent('firstDream', { cycle: 1 }, T - 1000);
    const events = [];
    const listener = (e) => events.push(e.detail);
    window.addEventListener('brain:internalThought', listener);
    const first = await generateMonologue();
    const second = await generateMonologue();
    window.removeEventListener('brain:internalThought', listener);

    expect(first).toContain('我第一次做梦了');
    expect(second).not.toContain('我第一次做梦了');
    expect(events.map((e) => [e.text, e.count])).toEqual([[first, 1], [second, 2]]);
    const stored = await monologueDb.getAll(MONOLOGUE_STORE);
    expect(stored.map((r) => r.text)).toEqual([first, second]);
  });

  it('a service answer in 「」 is stored without them; a too-short answer gives a local thought instead', async () => {
    window.__thinkingService = { thinking: vi.fn(async () => '「今天很安静」') };
    expect(await generateMonologue()).toBe('今天很安静');
    window.__thinkingService = { thinking: vi.fn(async () => ' 嗯 ') };
    const local = await generateMonologue();
    expect(local.length).toBeGreaterThan(20);
  });

  it.each([['"想法"', '想法'], ["'想法'", '想法'], ['  「「想法」」 ', '想法'], [42, '']])('cleans %j to %j', (raw, clean) => {
    expect(cleanAnswer(raw)).toBe(clean);
  });

  it('after three thoughts the self-model describes how the thinking moved', async () => {
    setClock({ now: () => T });
    for (let i = 0; i < 3; i++) await generateMonologue();
    expect(getSelfModel()).toMatch(/^思考模式演化：.{1,30}\.\.\. → .{1,30}\.\.\.$/);
  });

  it('the snippet cuts a 12-character thought to 10 and adds "…"', async () => {
    window.__thinkingService = { thinking: async () => '一二三四五六七八九十十一' };
    await generateMonologue();
    expect(getLastMonologueSnippet(10)).toBe('一二三四五六七八九十…');
    expect(getLastMonologueSnippet()).toBe('一二三四五六七八九十十一');
  });
});

describe('the store at start', () => {
  it('with 120 stored thoughts, start-up deletes the 70 oldest', async () => {
    for (let i = 0; i < 120; i++) await monologueDb.put(MONOLOGUE_STORE, { text: `t${i}`, timestamp: 1000 + i });
    await initInnerMonologue({ autoStart: false });
    const left = await monologueDb.getAll(MONOLOGUE_STORE);
    expect(left).toHaveLength(50);
    expect(Math.min(...left.map((r) => r.timestamp))).toBe(1070);
  });
});

describe('the request to the service', () => {
  it.each([
    ['happy', 50, null],
    ['happy', 30, '你心境平和。文字从容、客观、带着适度的距离感。 但情绪并不强烈。'],
    ['happy', 80, '你处于深度宁静状态。文字如冥想般平和、清澈、富有禅意。'],
    ['sad', 50, '你有些忧郁或感伤。文字柔和、内省，带着淡淡的哀愁。'],
  ])('%s at intensity %s gives the tone %j', (name, intensity, tone) => {
    expect(toneText(name, intensity)).toBe(tone);
  });

  it('the trajectory line shows the last three emotions and their trend', () => {
    const e = (emotion, label, emoji, intensity) => ({ emotion, label, emoji, intensity });
    expect(trajectoryLine([e('calm', '平静', '😌', 50)])).toBeNull();
    expect(trajectoryLine([e('calm', '平静', '😌', 40), e('calm', '平静', '😌', 50), e('joyful', '喜悦', '😄', 80)]))
      .toBe('情感轨迹（近3次）：😌平静(40%) → 😌平静(50%) → 😄喜悦(80%)。趋势：上升中，情绪在转变。');
  });

  it.each([
    [{ currentRegion: '额叶', snn: { firingRate: '12.5' }, eeg: { active: true }, pathology: 'stroke', viewLevel: 'macro' }, null,
      '查看: 额叶 | SNN: 12.5Hz | EEG活跃 | 模式: stroke | 视口: macro'],
    [{}, { name: '小脑' }, '查看: 小脑'],
    [undefined, null, null],
  ])('the live state %j reads as %j', (active, region, line) => {
    expect(stateLine(active, region)).toBe(line);
  });

  it('a first thought\'s request names the time, the first awakening and the tasks, with no absent sections', () => {
    setClock({ now: () => new Date(2025, 2, 4, 13, 7).getTime() });
    const prompt = buildMonologuePrompt({
      count: 0, lastMonologue: null, trajectory: [], selfModel: '', emotion: { emotion: 'calm', intensity: 50 },
      recentThoughts: [], region: { name: '顶叶' }, lastActivity: null,
    });
    expect(prompt).toContain('## 时间与状态\n当前时间：13:07（午后，稍微有些慵懒）\n这是你第一次生成内心独白。你刚刚苏醒。');
    expect(prompt).toContain('## 当前大脑状态\n查看: 顶叶');
    expect(prompt).toContain('## 情感基调指引\n你心境平和。');
    expect(prompt).not.toContain('## 梦境记忆');
    expect(prompt).not.toContain('## 痛苦感知');
    expect(prompt.endsWith('**只返回独白文本本身**，不要加引号、前缀或说明。')).toBe(true);
  });
});
