import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';

let t;
let restore;
beforeEach(() => {
  t = 3_000_000;
  restore = setClock({ now: () => t });
});
afterEach(() => {
  restore();
  vi.restoreAllMocks();
});

function livedEngine() {
  const engine = createEmotionEngine();
  for (let i = 0; i < 6; i++) engine.handleInteraction('ai_response_helpful');
  engine.handleInteraction('user_sad');
  for (let i = 0; i < 5; i++) {
    t += 16;
    engine.update(t);
  }
  engine.longTermMemory.favoriteTopic = '记忆';
  return engine;
}

describe('serialise and restore', () => {
  it('a restored engine says and feels what the saved one did', () => {
    const saved = livedEngine();
    const state = JSON.parse(JSON.stringify(saved.serialize()));
    const copy = createEmotionEngine();
    expect(copy.restoreFrom(state)).toBe(true);
    expect(copy.getPersonalitySummary()).toEqual(saved.getPersonalitySummary());
    expect(copy.getSystemPromptFragment()).toBe(saved.getSystemPromptFragment());
    expect(copy.nt.getAllLevels()).toEqual(saved.nt.getAllLevels());
    expect(copy.esm.emotionHistory).toEqual(saved.esm.emotionHistory);
    expect(copy.longTermMemory).toEqual(saved.longTermMemory);
    expect(copy.serialize()).toEqual(saved.serialize());
  });

  it('the saved form has version 1, the save time and at most 50 log records', () => {
    const engine = createEmotionEngine();
    for (let i = 0; i < 70; i++) engine.handleInteraction('user_greeting');
    const state = engine.serialize();
    expect(state).toMatchObject({ version: 1, savedAt: t, personality: { totalInteractions: 70, dominant: 'neutral' } });
    expect(Object.keys(state)).toEqual(['version', 'savedAt', 'neurotransmitters', 'emotion', 'personality', 'interactionLog']);
    expect(state.interactionLog).toHaveLength(50);
  });

  it.each([
    ['an unknown emotion keeps the current one', { emotion: { current: 'bored' } }, (e) => expect(e.esm.currentEmotion).toBe('calm')],
    ['levels outside the pools are clamped', { neurotransmitters: { dopamine: 7, serotonin: -2, norepinephrine: 'x' } },
      (e) => expect(e.nt.getAllLevels()).toEqual({ dopamine: 1, serotonin: 0.1, norepinephrine: 0.3 })],
    ['a PAD without three numbers is ignored', { emotion: { pad: [1, 'a', 2] } }, (e) => expect(e.esm.currentPAD).toEqual([0, 0, 0])],
    ['missing personality fields fall back to neutral and zeros', { personality: { dominant: 'grumpy', totalInteractions: -4 } },
      (e) => expect(e.longTermMemory).toMatchObject({ dominantPersonality: 'neutral', totalInteractions: 0, positiveInteractions: 0 })],
    ['a tally is re-judged on restore', { personality: { dominant: 'neutral', positiveInteractions: 9, negativeInteractions: 1, totalInteractions: 10 } },
      (e) => expect(e.longTermMemory.dominantPersonality).toBe('positive')],
    ['a long history is cut to its last 50', { emotion: { history: Array.from({ length: 80 }, (_, i) => ({ emotion: 'sad', pad: [0, 0, 0], time: i })) } },
      (e) => expect(e.esm.emotionHistory.map((h) => h.time)).toEqual(Array.from({ length: 50 }, (_, i) => i + 30))],
  ])('restore: %s', (_name, state, check) => {
    const engine = createEmotionEngine();
    expect(engine.restoreFrom(state)).toBe(true);
    check(engine);
  });

  it.each([[null], ['text'], [[1, 2]]])('restoring %o fails with a log line and changes nothing', (state) => {
    const spy = vi.spyOn(console, 'error').mockImplementation(() => {});
    const engine = createEmotionEngine();
    expect(engine.restoreFrom(state)).toBe(false);
    expect(spy.mock.calls[0][0]).toBe('[EmotionEngine] 状态恢复失败:');
    expect(engine.serialize()).toEqual(createEmotionEngine().serialize());
  });
});
