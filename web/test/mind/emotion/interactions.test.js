import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';

let restore;
beforeEach(() => {
  restore = setClock({ now: () => 2_000_000 });
});
afterEach(() => restore());

const BASE = { dopamine: 0.5, serotonin: 0.5, norepinephrine: 0.3 };

function changes(engine) {
  const levels = engine.nt.getAllLevels();
  const out = {};
  for (const pool of Object.keys(BASE)) {
    const d = Math.round((levels[pool] - BASE[pool]) * 1e6) / 1e6;
    if (d !== 0) out[pool] = d;
  }
  return out;
}

describe('what each interaction kind does', () => {
  it.each([
    // kind, data, pool changes (N is scaled by its sensitivity 1.2), tally, emotion set at once
    ['ai_response_good', {}, { dopamine: 0.1, serotonin: 0.05 }, 'positive', null],
    ['ai_response_bad', {}, { dopamine: -0.08, serotonin: -0.05 }, 'negative', null],
    ['ai_response_helpful', {}, { dopamine: 0.15, serotonin: 0.08 }, 'positive', null],
    ['ai_error', {}, { norepinephrine: 0.144, dopamine: -0.1 }, null, null],
    ['user_happy', {}, { dopamine: 0.12, serotonin: 0.08 }, null, 'happy'],
    ['user_sad', {}, { serotonin: -0.1, norepinephrine: 0.096 }, null, 'sad'],
    ['user_angry', {}, { norepinephrine: 0.18, serotonin: -0.08 }, null, 'fearful'],
    ['user_neutral', {}, { dopamine: 0.02 }, null, 'calm'],
    ['user_greeting', {}, { dopamine: 0.08, serotonin: 0.05 }, null, null],
    ['user_positive_feedback', {}, { dopamine: 0.2, serotonin: 0.15 }, 'positive', null],
    ['user_negative_feedback', {}, { dopamine: -0.15, serotonin: -0.1, norepinephrine: 0.12 }, 'negative', null],
    ['system_boot', {}, { norepinephrine: 0.12 }, null, null],
    ['system_idle', {}, { dopamine: -0.05, norepinephrine: -0.096 }, null, null],
    ['eeg_focused', { value: 80 }, { dopamine: 0.09, norepinephrine: 0.048 }, null, null],
    ['eeg_focused', { value: 70 }, { dopamine: 0.06 }, null, null],
    ['eeg_focused', { value: 20 }, { dopamine: -0.09 }, null, null],
    ['eeg_focused', {}, {}, null, null],
    ['eeg_calm', { value: 100 }, { serotonin: 0.12 }, null, null],
    ['eeg_calm', { value: 'n/a' }, {}, null, null],
    ['survival_threat', { intensity: 0.9 }, {}, null, null],
    ['play_reward', { intensity: 1 }, {}, null, null],
    ['apple_watch_fusion', {}, {}, null, null],
  ])('%s with %o changes the pools by %o', (kind, data, expected, tally, emotion) => {
    const engine = createEmotionEngine();
    engine.handleInteraction(kind, data);
    expect(changes(engine)).toEqual(expected);
    const m = engine.longTermMemory;
    expect(m.totalInteractions).toBe(1);
    expect(m.positiveInteractions).toBe(tally === 'positive' ? 1 : 0);
    expect(m.negativeInteractions).toBe(tally === 'negative' ? 1 : 0);
    expect(engine.esm.currentEmotion).toBe(emotion ?? 'calm');
    if (emotion && emotion !== 'calm') expect(engine.esm.emotionIntensity).toBe(0.8);
    expect(engine.interactionLog.at(-1)).toMatchObject({ type: kind, time: 2_000_000, emotion: emotion ?? 'calm' });
  });

  it('a negative feedback announces itself with its context and severity 0.6', () => {
    const engine = createEmotionEngine();
    const seen = [];
    const listener = (e) => seen.push(e.detail);
    window.addEventListener('brain:emotionNegativeFeedback', listener);
    engine.handleInteraction('user_negative_feedback', { context: '回答太长' });
    engine.handleInteraction('user_negative_feedback');
    window.removeEventListener('brain:emotionNegativeFeedback', listener);
    expect(seen.map((d) => [d.context, d.severity])).toEqual([['回答太长', 0.6], ['用户负面反馈', 0.6]]);
  });

  it('a disabled engine ignores interactions altogether', () => {
    const engine = createEmotionEngine();
    engine.enabled = false;
    expect(engine.handleInteraction('user_positive_feedback')).toBe(false);
    expect(changes(engine)).toEqual({});
    expect(engine.longTermMemory.totalInteractions).toBe(0);
  });

  it('the interaction log keeps the last 100 records', () => {
    const engine = createEmotionEngine();
    for (let i = 0; i < 120; i++) engine.handleInteraction(`kind_${i}`);
    expect(engine.interactionLog).toHaveLength(100);
    expect(engine.interactionLog[0].type).toBe('kind_20');
  });
});

describe('faces', () => {
  it.each([
    [{ detected: true, emotion: { dominant: 'happy' } }, 'happy', 1],
    [{ emotion: { dominant: 'joy' } }, 'happy', 1],
    [{ expression: { dominant: '微笑' } }, 'happy', 1],
    [{ emotion: { dominant: 'sad' } }, 'sad', 1],
    [{ emotion: { dominant: '悲伤' } }, 'sad', 1],
    [{ emotion: { dominant: 'Anger' } }, 'fearful', 1],
    [{ emotion: { dominant: '愤怒' } }, 'fearful', 1],
    [{ emotion: { dominant: 'surprise' } }, 'surprised', 1],
    [{ expression: { dominant: '惊讶' } }, 'surprised', 1],
    [{ emotion: { dominant: 'disgust' } }, 'calm', 1],
    [{}, 'calm', 1],
    [{ detected: false, emotion: { dominant: 'happy' } }, 'calm', 0],
    [null, 'calm', 0],
  ])('face %o makes the brain feel %s', (face, emotion, counted) => {
    const engine = createEmotionEngine();
    engine.processFaceState(face);
    expect(engine.esm.currentEmotion).toBe(emotion);
    expect(engine.longTermMemory.totalInteractions).toBe(counted);
  });

  it('a surprised face raises norepinephrine by 0.15 before sensitivity', () => {
    const engine = createEmotionEngine();
    engine.processFaceState({ emotion: { dominant: 'surprise' } });
    expect(changes(engine)).toEqual({ norepinephrine: 0.18 });
  });
});

describe('personality after a run of interactions', () => {
  const run = (kinds) => {
    const engine = createEmotionEngine();
    for (const k of kinds) engine.handleInteraction(k);
    return engine.longTermMemory.dominantPersonality;
  };
  const times = (n, k) => Array(n).fill(k);

  it.each([
    ['five neutral interactions', times(5, 'system_boot'), 'neutral'],
    ['four positive ones (too few to judge)', times(4, 'ai_response_good'), 'neutral'],
    ['five positive ones', times(5, 'ai_response_good'), 'positive'],
    ['five negative ones', times(5, 'ai_response_bad'), 'negative'],
    ['eight positive and two negative (80 %)', [...times(8, 'ai_response_good'), ...times(2, 'ai_response_bad')], 'positive'],
    ['seven positive and three negative (70 %, not above)', [...times(7, 'ai_response_good'), ...times(3, 'ai_response_bad')], 'neutral'],
    ['one positive and four neutral', ['ai_response_good', ...times(4, 'system_idle')], 'positive'],
    ['two negative, one positive, three neutral', ['ai_response_bad', 'ai_response_bad', 'ai_response_good', ...times(3, 'eeg_calm')], 'neutral'],
    ['one negative and five neutral', ['user_negative_feedback', ...times(5, 'user_greeting')], 'negative'],
  ])('%s make the personality %s', (_name, kinds, expected) => {
    expect(run(kinds)).toBe(expected);
  });
});
