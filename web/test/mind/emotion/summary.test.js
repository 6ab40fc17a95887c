import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { createEmotionEngine } from '../../../src/mind/emotion/engine.js';

let restore;
beforeEach(() => {
  restore = setClock({ now: () => 4_000_000 });
});
afterEach(() => restore());

function engineAt({ emotion = 'calm', intensity = 0.5, levels = {}, tally = {} } = {}) {
  const engine = createEmotionEngine();
  engine.esm.setEmotion(emotion);
  engine.esm.emotionIntensity = intensity;
  for (const [pool, level] of Object.entries(levels)) engine.nt.setLevel(pool, level);
  Object.assign(engine.longTermMemory, tally);
  return engine;
}

describe('prompt fragment', () => {
  it('writes emotion, transmitters, tendency and experience one per line', () => {
    const engine = engineAt({
      emotion: 'happy', intensity: 0.734, levels: { dopamine: 0.826, serotonin: 0.6, norepinephrine: 0.35 },
      tally: { totalInteractions: 12, dominantPersonality: 'positive' },
    });
    expect(engine.getSystemPromptFragment()).toBe([
      '[当前情感状态]',
      '- 情绪：😊 开心（强度73%）',
      '- 神经递质：多巴胺83% / 血清素60% / 去甲肾上腺素35%',
      '- 人格倾向：积极乐观',
      '- 交互经验：12次对话',
      '请根据你的情绪状态调整表达风格——情绪好时可以更热情活泼，情绪低落时更安静内敛。',
    ].join('\n'));
  });

  it.each([['negative', '消极悲观'], ['neutral', '中性平衡']])('a %s tendency reads %s', (p, text) => {
    const engine = engineAt({ tally: { dominantPersonality: p } });
    expect(engine.getSystemPromptFragment()).toContain(`- 人格倾向：${text}`);
  });
});

describe('personality summary', () => {
  it.each([[0.61, '浓烈'], [0.6, '温和'], [0.31, '温和'], [0.3, '平淡']])('intensity %f has mood %s', (i, mood) => {
    expect(engineAt({ intensity: i }).getPersonalitySummary().mood).toBe(mood);
  });

  it('rounds intensity to a percentage and the PAD to two decimals', () => {
    const engine = engineAt({ emotion: 'sad', intensity: 0.456 });
    engine.esm.currentPAD = [-0.6789, 0.1234, 0.005];
    expect(engine.getPersonalitySummary().emotion).toEqual({ name: 'sad', label: '悲伤', emoji: '😢', intensity: 46, pad: [-0.68, 0.12, 0.01] });
  });
});

describe('region activity', () => {
  it.each([
    // emotion, intensity, expected map (levels at baseline: frontal +0.05, brainstem +0.045, parietal +0.025)
    ['happy', 1, { frontal: 0.55, motor: 0, parietal: 0.225, temporal: 0.3, occipital: 0, cerebellum: 0, brainstem: 0.045 }],
    ['fearful', 0.5, { frontal: -0.2, motor: 0, parietal: 0.025, temporal: 0, occipital: 0, cerebellum: 0, brainstem: 0.395 }],
    ['angry', 1, { frontal: 0.75, motor: 0.4, parietal: 0.025, temporal: 0, occipital: 0, cerebellum: 0, brainstem: 0.645 }],
  ])('%s at %f lights the lobes as %o', (emotion, intensity, expected) => {
    const map = engineAt({ emotion, intensity }).getRegionActivityMap();
    for (const [id, v] of Object.entries(expected)) expect(map[id]).toBeCloseTo(v, 10);
    expect(Object.keys(map)).toHaveLength(7);
  });

  it('clamps every lobe to -1..1', () => {
    const engine = engineAt({ emotion: 'angry', intensity: 1, levels: { dopamine: 1, norepinephrine: 1 } });
    engine.esm.emotionIntensity = 3;
    const map = engine.getRegionActivityMap();
    expect(map.frontal).toBe(1);
    expect(map.brainstem).toBe(1);
  });
});

describe('settings', () => {
  it('clamps each setting to its allowed range and leaves others alone', () => {
    const engine = createEmotionEngine();
    engine.setNTConfig({ dopamine: { baseline: 5, decayRate: 0 }, serotonin: { sensitivity: 0.05, releaseAmount: 'a' } });
    const config = engine.getNTConfig();
    expect(config.dopamine).toMatchObject({ baseline: 2, decayRate: 0.0001, sensitivity: 1 });
    expect(config.serotonin).toMatchObject({ sensitivity: 0.1, releaseAmount: 0.12 });
    config.dopamine.baseline = 0;
    expect(engine.getNTConfig().dopamine.baseline).toBe(2);
  });
});
