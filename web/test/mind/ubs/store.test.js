import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import {
  UBS_STORE, UNLOAD_JOURNAL_KEY, initBrainStateStore, loadBrainState, resetBrainStateStore, restoreLogLine, saveBrainState, ubsDb,
} from '../../../src/mind/ubs/store.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';

// Timers on a hand-moved clock; IndexedDB work runs on real ticks in between.
let t;
let timers;
const tick = () => new Promise((resolve) => setTimeout(resolve, 2));
async function flush() {
  for (let i = 0; i < 6; i++) await tick();
}
async function advance(ms) {
  const end = t + ms;
  for (;;) {
    await flush();
    const due = [...timers.entries()].filter(([, x]) => x.at <= end).sort((a, b) => a[1].at - b[1].at)[0];
    if (!due) break;
    timers.delete(due[0]);
    t = due[1].at;
    due[1].fn();
  }
  t = end;
  await flush();
}

let restoreClock;
let logs;
beforeEach(async () => {
  t = 1_700_000_000_000;
  timers = new Map();
  let seq = 0;
  restoreClock = setClock({
    now: () => t,
    setTimeout: (fn, ms) => {
      timers.set(++seq, { fn, at: t + ms });
      return seq;
    },
    clearTimeout: (id) => timers.delete(id),
  });
  logs = [];
  vi.spyOn(console, 'log').mockImplementation((...args) => logs.push(args.join(' ')));
  await ubsDb.clear(UBS_STORE);
});
afterEach(() => {
  resetBrainStateStore();
  restoreClock();
  vi.restoreAllMocks();
});

async function storedRecord() {
  return ubsDb.get(UBS_STORE, 'brain_state', null);
}

describe('saving and loading', () => {
  it('keeps one record with the id and the save time, and loads it back without them', async () => {
    expect(await saveBrainState({ version: 1, savedAt: 5, personality: { dominant: 'positive' } })).toBe(true);
    expect(await storedRecord()).toEqual({ id: 'brain_state', version: 1, savedAt: 5, personality: { dominant: 'positive' }, updatedAt: t });
    expect(await loadBrainState()).toEqual({ version: 1, savedAt: 5, personality: { dominant: 'positive' } });
    expect(await ubsDb.count(UBS_STORE)).toBe(1);
  });
});

describe('starting the store', () => {
  it('without a stored state starts fresh and says so', async () => {
    const result = await initBrainStateStore(createEmotionEngine());
    expect(result).toMatchObject({ restored: false, state: undefined });
    expect(logs).toContain('[UBS] 无持久化状态，使用初始状态');
    expect(restoreLogLine(result)).toBe('[Phase C] 无已有记忆，从零开始');
  });

  it('restores a stored emotion state into the engine through restoreFrom', async () => {
    const lived = createEmotionEngine();
    for (let i = 0; i < 6; i++) lived.handleInteraction('user_positive_feedback');
    const saved = lived.serialize();
    await saveBrainState(saved);
    const engine = createEmotionEngine();
    const result = await initBrainStateStore(engine);
    expect(result.restored).toBe(true);
    expect(result.state).toEqual(saved);
    expect(engine.getPersonalitySummary()).toEqual(lived.getPersonalitySummary());
    expect(logs).toContain('[UBS] 🧠 大脑状态已恢复 | 人格: positive | 交互: 6');
    expect(restoreLogLine(result)).toBe(`[Phase C] 🧠 大脑记忆已恢复 (上次保存: ${new Date(t).toLocaleString()})`);
  });

  it('a source that refuses the state leaves restored false, logs nothing, and still returns the state', async () => {
    await saveBrainState({ version: 1, savedAt: 1 });
    const result = await initBrainStateStore({ serialize: () => ({}), restoreFrom: () => false });
    expect(result).toMatchObject({ restored: false, state: { version: 1, savedAt: 1 } });
    expect(logs.filter((l) => l.startsWith('[UBS]'))).toEqual([]);
  });

  // The brain instance loads the emotion state from the service first; a copy in this browser
  // replaces it only when it was saved later (another device may have moved the brain on) and
  // holds something else.
  it.each([
    ['an older copy', { mood: 'stored', savedAt: 1000 }, 2000, false],
    ['a copy as old as the loaded state', { mood: 'stored', savedAt: 2000 }, 2000, false],
    ['a newer copy', { mood: 'stored', savedAt: 3000 }, 2000, true],
    ['a copy with no loaded time to compare', { mood: 'stored', savedAt: 1000 }, null, true],
    ['a newer copy holding the same state', { mood: 'loaded', savedAt: 3000 }, 2000, false],
  ])('%s is restored only when it adds something (%#)', async (_, stored, notAfter, restoredExpected) => {
    await saveBrainState({ version: 1, ...stored });
    const restoreFrom = vi.fn(() => true);
    const source = { serialize: () => ({ version: 1, mood: 'loaded', savedAt: t }), restoreFrom };
    const result = await initBrainStateStore(source, { notAfter });
    expect(result.restored).toBe(restoredExpected);
    expect(restoreFrom).toHaveBeenCalledTimes(restoredExpected ? 1 : 0);
  });

  it('without a source starts no loop and its stop does nothing', async () => {
    const result = await initBrainStateStore(null);
    expect(result.restored).toBe(false);
    expect(timers.size).toBe(0);
    expect(() => result.stop()).not.toThrow();
  });
});

describe('auto-save', () => {
  it('saves the engine every 30 s and stops when told', async () => {
    const engine = createEmotionEngine();
    const { stop } = await initBrainStateStore(engine, { autoSaveInterval: 30000 });
    await advance(29999);
    expect(await storedRecord()).toBeNull();
    engine.handleInteraction('ai_response_good');
    await advance(1);
    expect(await storedRecord()).toMatchObject({ savedAt: t, personality: { totalInteractions: 1 } });
    engine.handleInteraction('ai_response_good');
    await advance(30000);
    expect((await storedRecord()).personality.totalInteractions).toBe(2);
    stop();
    engine.handleInteraction('ai_response_good');
    await advance(60000);
    expect((await storedRecord()).personality.totalInteractions).toBe(2);
  });

  it('skips a pass whose state did not change, and only one loop ever runs', async () => {
    let calls = 0;
    const source = {
      serialize: () => {
        calls++;
        return { version: 1, savedAt: 7 };
      },
      restoreFrom: () => true,
    };
    const put = vi.spyOn(ubsDb, 'put');
    await initBrainStateStore(source, { autoSaveInterval: 1000 });
    await initBrainStateStore(source, { autoSaveInterval: 1000 });
    await advance(5000);
    expect(calls).toBe(5);
    expect(put).toHaveBeenCalledTimes(1);
  });

  it('saves the current state when the page goes away, to the database and to the unload journal', async () => {
    const engine = createEmotionEngine();
    await initBrainStateStore(engine);
    engine.handleInteraction('user_greeting');
    window.dispatchEvent(new Event('pagehide'));
    const journal = JSON.parse(localStorage.getItem(UNLOAD_JOURNAL_KEY));
    expect(journal).toMatchObject({ db: 'Veltrix_UBS', state: { personality: { totalInteractions: 1 } } });
    await flush();
    expect((await storedRecord()).personality.totalInteractions).toBe(1);
  });

  it.each([
    ['newer than the stored state, it is restored and moved into the database', 20, 3],
    ['older than the stored state, it is dropped', 5, 1],
  ])('a state written at unload whose database write was lost: %s', async (_name, journalSavedAt, expectedTotal) => {
    await saveBrainState({ version: 1, savedAt: 10, personality: { dominant: 'neutral', totalInteractions: 1 } });
    const unloadState = { version: 1, savedAt: journalSavedAt, personality: { dominant: 'neutral', totalInteractions: 3 } };
    localStorage.setItem(UNLOAD_JOURNAL_KEY, JSON.stringify({ db: 'Veltrix_UBS', state: unloadState }));
    const engine = createEmotionEngine();
    const result = await initBrainStateStore(engine);
    expect(result.restored).toBe(true);
    expect(engine.longTermMemory.totalInteractions).toBe(expectedTotal);
    expect((await storedRecord()).personality.totalInteractions).toBe(expectedTotal);
    expect(localStorage.getItem(UNLOAD_JOURNAL_KEY)).toBeNull();
  });

  it('leaves the unload journal of another user\'s database alone', async () => {
    const other = JSON.stringify({ db: 'Veltrix_UBS_9', state: { version: 1, savedAt: 99 } });
    localStorage.setItem(UNLOAD_JOURNAL_KEY, other);
    const result = await initBrainStateStore(createEmotionEngine());
    expect(result.state).toBeUndefined();
    expect(localStorage.getItem(UNLOAD_JOURNAL_KEY)).toBe(other);
  });
});

describe('the database', () => {
  afterEach(() => {
    vi.resetModules();
    delete window.__VELTRIX_USER__;
  });

  it('is per user when a user with an id is set at first open', async () => {
    vi.resetModules();
    window.__VELTRIX_USER__ = { id: 42 };
    const store = await import('../../../src/mind/ubs/store.js');
    await store.saveBrainState({ version: 1 });
    expect(store.ubsDb.name).toBe('Veltrix_UBS_42');
    window.__VELTRIX_USER__ = { id: 43 };
    await store.saveBrainState({ version: 2 });
    expect(store.ubsDb.name).toBe('Veltrix_UBS_42');
    store.resetBrainStateStore();
  });

  it('without IndexedDB saves yield false, loads nothing, and the store still starts', async () => {
    vi.resetModules();
    const saved = globalThis.indexedDB;
    delete globalThis.indexedDB;
    try {
      const store = await import('../../../src/mind/ubs/store.js');
      expect(await store.saveBrainState({ version: 1 })).toBe(false);
      expect(await store.loadBrainState()).toBeUndefined();
      const result = await store.initBrainStateStore(createEmotionEngine(), { autoSaveInterval: 1000 });
      expect(result).toMatchObject({ restored: false, state: undefined });
      await advance(3000);
      result.stop();
      store.resetBrainStateStore();
    } finally {
      globalThis.indexedDB = saved;
    }
  });
});
