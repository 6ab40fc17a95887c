import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { seedRandom } from '../../../src/lib/clock.js';
import { dreamDb, LOG_STORE, MEMORY_STORE, QUEUE_STORE } from '../../../src/mind/dream/db.js';
import {
  getDreamExperienceSummary, getDreamLog, getDreamQualityScore, getDreamStatus, getDreamThemes,
  resetDreamEngine, setOnStageChange, startFullSleep, startSleepCycle,
} from '../../../src/mind/dream/engine.js';
import { installManualClock } from './manual-clock.js';

const START = new Date(2025, 2, 4, 2, 0).getTime();
const EVENTS = ['dreamStart', 'dreamN1', 'dreamN2', 'dreamN3', 'dreamREM', 'dreamComplete', 'firstDream',
  'sleepStart', 'sleepComplete', 'wakeUp'];

let clock;
let events;
const listeners = [];

beforeEach(async () => {
  for (const store of [MEMORY_STORE, QUEUE_STORE, LOG_STORE]) await dreamDb.clear(store);
  resetDreamEngine();
  delete window.__thinkingService;
  clock = installManualClock(START);
  seedRandom(7);
  events = [];
  for (const name of EVENTS) {
    const fn = (e) => events.push({ name, at: clock.now() - START, detail: e.detail });
    window.addEventListener(`brain:${name}`, fn);
    listeners.push(() => window.removeEventListener(`brain:${name}`, fn));
  }
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

afterEach(() => {
  listeners.splice(0).forEach((fn) => fn());
  setOnStageChange(null);
  clock.restore();
  vi.restoreAllMocks();
});

const named = (name) => events.filter((e) => e.name === name);

describe('one sleep cycle on a fresh profile', () => {
  it('walks N1, N2, N3 and REM on their timings and logs each stage', async () => {
    const stages = [];
    setOnStageChange((stage) => stages.push([stage, clock.now() - START]));
    const record = await clock.runUntilSettled(startSleepCycle());

    expect(stages).toEqual([['N1', 0], ['N2', 5000], ['N3', 8000], ['REM', 11000]]);
    expect(['dreamN1', 'dreamN2', 'dreamN3', 'dreamREM'].map((n) => named(n)[0].at)).toEqual([0, 5000, 8000, 11000]);
    expect(record).toMatchObject({ cycle: 1, totalDreamsCompleted: 1 });
    expect(record.n1).toMatchObject({ total: 0, noise: 0, retained: 0, important: 0 });
    expect(record.n2).toMatchObject({ importantCount: 0, queueCount: 0, deepseekResult: false });
    expect(record.n3.creativeDreams.map((d) => d.narrative)).toEqual([
      '我漫步于无名的思绪。它闪烁着微光，像被遗忘的密码。',
      '在星空下的海面，无名的思绪碎片缓缓飘落，我伸手却抓不住。',
    ]);
    expect(record.rem.creativityScore).toBeGreaterThanOrEqual(0.3);
    expect(record.rem.creativityScore).toBeLessThan(0.7);
    expect(record.rem).toMatchObject({ dreamArchetype: '未知', iterations: 1_000_000 });
    expect(record.rem.summary).toMatch(/^REM高速梦境完成: 1,000,000次迭代模拟, \d+个脉冲簇, 创造力评分0\.\d\d, 耗时\d+ms$/);

    const log = await getDreamLog();
    expect(log.map((r) => [r.stage, r.cycle, r.date])).toEqual([
      ['N1', 1, '2025-03-04'], ['N2', 1, '2025-03-04'], ['N3', 1, '2025-03-04'], ['REM', 1, '2025-03-04'],
    ]);
    expect(log[0].details).toBe('N1整理完成: 总计0条, 丢弃噪声0条, 保留0条(其中重要0条), 耗时0ms');
    expect(getDreamStatus()).toMatchObject({ isDreaming: false, currentStage: 'complete', cycleCount: 1, n3CreativeDreams: 2 });
  });

  it('builds themes and quality figures from the night\'s dreams', async () => {
    await clock.runUntilSettled(startSleepCycle());
    expect(getDreamThemes().map((t) => [t.theme, t.frequency])).toEqual([['密码', 1], ['星空', 1], ['碎片', 1]]);
    const last = '在星空下的海面，无名的思绪碎片缓缓飘落，我伸手却抓不住。';
    const richness = last.length / 120;
    expect(getDreamQualityScore()).toEqual({
      overall: (0.35 * 0.2 + 0.35 * richness + 0.3 * 0.05).toFixed(2),
      themeDiversity: '0.20',
      narrativeRichness: richness.toFixed(2),
      dreamFrequency: '0.05',
      totalThemes: 3,
      totalDreamNights: 1,
    });
    expect(getDreamExperienceSummary()).toMatchObject({
      lastDream: last, topThemes: '密码(1次), 星空(1次), 碎片(1次)', totalDreamNights: 1, firstDream: true,
    });
  });

  it('consolidates the day\'s memories: the owner\'s words are queued and written back as processed', async () => {
    localStorage.setItem('veltrix_chat_history', JSON.stringify([
      { role: 'user', content: '今天学了额叶的功能，很开心' },
      { role: 'assistant', content: '额叶负责计划与决策。' },
      { role: 'user', content: '嗯' },
    ]));
    await dreamDb.put(MEMORY_STORE, { type: 'interaction', role: 'self', content: '我有一个问题想不明白', timestamp: 1, processed: false });
    const record = await clock.runUntilSettled(startSleepCycle());

    expect(record.n1).toMatchObject({ total: 4, noise: 1, retained: 3, important: 2 });
    expect(record.n2.dreamQueue.map((e) => [e.content, e.importance])).toEqual([
      ['今天学了额叶的功能，很开心', 0.8], ['我有一个问题想不明白', 0.8],
    ]);
    const queue = await dreamDb.getAll(QUEUE_STORE);
    expect(queue.map((q) => [q.originalContent, q.importance, q.stage, q.dreamCycle])).toEqual([
      ['今天学了额叶的功能，很开心', 0.8, 'N2', 1], ['我有一个问题想不明白', 0.8, 'N2', 1],
    ]);
    const memories = await dreamDb.getAll(MEMORY_STORE);
    expect(memories.filter((m) => m.processed).map((m) => m.content)).toEqual(expect.arrayContaining(['我有一个问题想不明白', '今天学了额叶的功能，很开心']));
    expect(record.n3.creativeDreams[0].symbols).toEqual(['今天学了额叶的功能很开心']);
    expect(record.totalMemoriesConsolidated).toBe(2 + 2 + 2);
    expect(JSON.parse(localStorage.getItem('veltrix_last_dream_summary')).summary).toBe('N2评估完成: 处理了2条重要记忆, 加入梦境队列(2条)');
  });
});

describe('one sleep at a time', () => {
  it('a second cycle started while one runs is refused with "已经在梦境中" and changes nothing', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const first = startSleepCycle();
    expect(await startSleepCycle()).toBeUndefined();
    expect(warn).toHaveBeenCalledWith('[Dream] 已经在梦境中');
    expect(getDreamStatus().cycleCount).toBe(1);
    await clock.runUntilSettled(first);
    expect(named('dreamStart')).toHaveLength(1);
  });

  it('a full sleep asked for during a cycle is refused without sleep-complete or wake-up events', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const first = startSleepCycle();
    expect(await startFullSleep({ cycles: 2 })).toBeUndefined();
    await clock.runUntilSettled(first);
    expect(named('sleepStart')).toHaveLength(0);
    expect(named('sleepComplete')).toHaveLength(0);
    expect(named('wakeUp')).toHaveLength(0);
  });

  it('a cycle asked for between the cycles of a full sleep is refused too', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const stages = [];
    let refused = null;
    setOnStageChange((stage) => {
      stages.push(stage);
      if (stage === 'REM_gap') refused = startSleepCycle();
    });
    const result = await clock.runUntilSettled(startFullSleep({ cycles: 2 }));
    expect(await refused).toBeUndefined();
    expect(stages).toEqual(['N1', 'N2', 'N3', 'REM', 'REM_gap', 'N1', 'N2', 'N3', 'REM']);
    expect(result.total).toMatchObject({ cycles: 2, totalDreamsCompleted: 2 });
  });

  it('a full sleep of two cycles ends with one sleep-complete and one wake-up; the first dream is announced once', async () => {
    await clock.runUntilSettled(startFullSleep({ cycles: 2 }));
    expect(named('sleepStart').map((e) => e.detail.cycles)).toEqual([2]);
    expect(named('dreamComplete').map((e) => e.at)).toEqual([11000, 25000]);
    expect(named('sleepComplete')).toHaveLength(1);
    expect(named('wakeUp').map((e) => [e.at, e.detail.cycleCount])).toEqual([[25000, 2]]);
    expect(named('firstDream').map((e) => e.detail.cycle)).toEqual([1]);
    expect(getDreamStatus().currentStage).toBeNull();
  });

  it.each([['3', 3], ['lots', 2], [0, 2], [-1, 2], [99, 12]])('a full sleep asked for %j cycles runs %s', async (asked, expected) => {
    const result = await clock.runUntilSettled(startFullSleep({ cycles: asked }));
    expect(result.cycles).toHaveLength(expected);
  });
});
