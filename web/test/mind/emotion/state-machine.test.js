import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { EmotionStateMachine, padIntensity } from '../../../src/mind/emotion/state-machine.js';
import { EMOTION_TYPES } from '../../../src/mind/emotion/emotion-data.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';

let t;
let restore;
beforeEach(() => {
  t = 5_000_000;
  restore = setClock({ now: () => t });
});
afterEach(() => restore());

/** Runs engine updates 16 ms apart. */
function run(engine, frames) {
  for (let i = 0; i < frames; i++) {
    t += 16;
    engine.update(t);
  }
}

describe('classification', () => {
  it.each(Object.entries(EMOTION_TYPES).map(([name, row]) => [name, row.pad]))(
    'the %s prototype classifies as itself',
    (name, pad) => {
      expect(new EmotionStateMachine().classifyEmotion(pad)).toBe(name);
    },
  );

  it.each([
    [[0, -0.2, -0.24], 'calm'],
    [[0.9, 0.9, 0.9], 'happy'],
    [[-0.9, 0.9, 0.9], 'angry'],
    [[-0.9, 0.9, -0.9], 'fearful'],
    [[-0.9, -0.9, -0.9], 'sad'],
    [[0.3, 0.9, -0.1], 'surprised'],
  ])('PAD %o is nearest to %s', (pad, emotion) => {
    expect(new EmotionStateMachine().classifyEmotion(pad)).toBe(emotion);
  });
});

describe('intensity', () => {
  it.each([
    [[0, 0, 0], 0.1],
    [[1, 1, 1], 1],
    [[0.6, 0, 0], 0.6 / Math.sqrt(3)],
    [[2, 2, 2], 1],
  ])('PAD %o has intensity %f', (pad, expected) => {
    expect(padIntensity(pad)).toBeCloseTo(expected, 10);
  });
});

describe('following the transmitters', () => {
  it('idle at the baselines the emotion is calm with intensity about 0.18', () => {
    const engine = createEmotionEngine();
    run(engine, 60);
    expect(engine.esm.currentEmotion).toBe('calm');
    expect(engine.esm.emotionIntensity).toBeCloseTo(0.18, 2);
  });

  it('each update moves the felt PAD 30 % of the way to the target', () => {
    const esm = new EmotionStateMachine();
    esm.updateFromPAD([1, -1, 0.5]);
    expect(esm.currentPAD).toEqual([0.3, -0.3, 0.15]);
    esm.updateFromPAD([1, -1, 0.5]);
    esm.currentPAD.forEach((v, i) => expect(v).toBeCloseTo([0.51, -0.51, 0.255][i], 10));
  });

  it('an update closer than 16 ms to the previous one changes nothing', () => {
    const engine = createEmotionEngine();
    engine.nt.setLevel('dopamine', 1);
    expect(engine.update(t + 15)).toBe(false);
    expect(engine.esm.currentPAD).toEqual([0, 0, 0]);
    expect(engine.update(t + 16)).toBe(true);
  });

  it('a change of emotion restarts the duration and is written to the history', () => {
    const esm = new EmotionStateMachine();
    esm.updateFromPAD([0.4, -0.5, 0.2]);
    esm.updateFromPAD([0.4, -0.5, 0.2]);
    expect(esm.emotionDuration).toBe(2);
    t += 1000;
    for (let i = 0; i < 12; i++) esm.updateFromPAD([0.8, 0.6, 0.7], 'test');
    expect(esm.currentEmotion).toBe('happy');
    const last = esm.emotionHistory.at(-1);
    expect(last).toMatchObject({ emotion: 'happy', time: t, source: 'test' });
    expect(esm.getCurrentEmotion().changedAgo).toBe(0);
  });

  it('setEmotion of happy shows happy at 0.8 and fades back to the transmitters\' calm within a few frames', () => {
    const engine = createEmotionEngine();
    run(engine, 60);
    engine.esm.setEmotion('happy', 'test');
    expect(engine.esm.getCurrentEmotion()).toMatchObject({ emotion: 'happy', intensity: 0.8 });
    run(engine, 10);
    expect(engine.esm.currentEmotion).toBe('calm');
  });

  it('setEmotion ignores a name the table does not know', () => {
    const esm = new EmotionStateMachine();
    expect(esm.setEmotion('bored')).toBe(false);
    expect(esm.currentEmotion).toBe('calm');
    expect(esm.emotionHistory).toHaveLength(0);
  });

  it('the history keeps the last 50 changes', () => {
    const esm = new EmotionStateMachine();
    for (let i = 0; i < 60; i++) esm.setEmotion(i % 2 ? 'happy' : 'sad', `n${i}`);
    expect(esm.emotionHistory).toHaveLength(50);
    expect(esm.emotionHistory[0].source).toBe('n10');
  });
});

describe('state text', () => {
  it.each([
    [0.8, '😊 开心(强烈)'],
    [0.5, '😊 开心(中等)'],
    [0.2, '😊 开心(轻微)'],
  ])('intensity %f reads %s', (intensity, text) => {
    const esm = new EmotionStateMachine();
    esm.setEmotion('happy');
    esm.emotionIntensity = intensity;
    expect(esm.getStateText()).toBe(text);
  });
});
