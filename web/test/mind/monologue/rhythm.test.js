import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The live-state snapshot loads other modules on first use; the rhythm does not depend on it.
vi.mock('../../../src/mind/ubs/index.js', () => ({ serializeUBS: async () => ({ active: { currentRegion: '额叶' } }) }));
import { seedRandom, setTimer } from '../../../src/lib/clock.js';
import { monologueDb, MONOLOGUE_STORE } from '../../../src/mind/monologue/db.js';
import {
  getMonologueHistory, getMonologueState, resetMonologue, setMonologueInterval, startMonologue, stopMonologue,
} from '../../../src/mind/monologue/engine.js';
import { installManualClock } from '../dream/manual-clock.js';

const START = new Date(2025, 2, 4, 10, 0).getTime();
let clock;
let thoughts;
const onThought = (e) => thoughts.push({ at: clock.now() - START, text: e.detail.text, count: e.detail.count });

beforeEach(async () => {
  await monologueDb.clear(MONOLOGUE_STORE);
  clock = installManualClock(START);
  seedRandom(3);
  thoughts = [];
  window.addEventListener('brain:internalThought', onThought);
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

afterEach(() => {
  resetMonologue();
  window.removeEventListener('brain:internalThought', onThought);
  delete window.__thinkingService;
  clock.restore();
  vi.restoreAllMocks();
});

describe('the rhythm of thoughts', () => {
  it.each([
    ['without a chat service', null, [0, 60_000, 120_000, 180_000]],
    ['with a service answering after 2 s', 2000, [2000, 62_000, 124_000, 186_000]],
  ])('%s, each thought follows 60 s after the end of the previous one', async (label, delay, times) => {
    if (delay != null) {
      window.__thinkingService = {
        thinking: () => new Promise((resolve) => setTimer(() => resolve('我在安静地观察自己的神经元。'), delay)),
      };
    }
    expect(startMonologue(null, true)).toBe(true);
    await clock.advance(200_000);
    expect(thoughts.map((t) => t.at)).toEqual(times);
    expect(thoughts.map((t) => t.count)).toEqual([1, 2, 3, 4]);
  });

  it('a stopped monologue thinks no more, and a second start while running is refused', async () => {
    expect(startMonologue(null, false)).toBe(true);
    expect(startMonologue(null, false)).toBe(false);
    await clock.advance(60_000);
    stopMonologue();
    await clock.advance(300_000);
    expect(thoughts).toHaveLength(1);
    expect(getMonologueState()).toMatchObject({ running: false, enabled: false, count: 1 });
  });

  it('refuses to start when switched off in the configuration', async () => {
    const { configureMonologue } = await import('../../../src/mind/monologue/engine.js');
    configureMonologue({ innerMonologue: { enabled: false } });
    expect(startMonologue(null, true)).toBe(false);
    configureMonologue(null);
  });

  it.each([[1000, 5000], [600_000, 300_000], [30_000, 30_000], ['x', 60_000]])(
    'an interval of %s ms becomes %s ms',
    (asked, expected) => expect(setMonologueInterval(asked)).toBe(expected),
  );

  it('a new interval takes effect at once on a running loop', async () => {
    startMonologue(null, false);
    await clock.advance(10_000);
    setMonologueInterval(5000);
    await clock.advance(12_000);
    expect(thoughts.map((t) => t.at)).toEqual([15_000, 20_000]);
  });

  it('each thought is stored with its emotion, newest first in the history', async () => {
    startMonologue(null, true);
    await clock.advance(60_000);
    const history = await getMonologueHistory(5);
    expect(history.map((r) => r.text)).toEqual([thoughts[1].text, thoughts[0].text]);
    expect(history[0]).toMatchObject({ emotion: { emotion: 'calm', label: '平静', emoji: '😌', intensity: 50 }, intensity: 50 });
  });
});
