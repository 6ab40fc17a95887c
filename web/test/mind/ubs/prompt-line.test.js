import { describe, expect, it } from 'vitest';
import { formatUBSForPrompt } from '../../../src/mind/ubs/prompt-line.js';

const FULL = {
  timestamp: '2025-03-04T10:00:00.000Z',
  active: {
    currentRegion: '额叶',
    regionDesc: '决策、计划',
    pathology: 'alzheimer',
    eeg: { active: true, bands: { delta: '0.50', alpha: '12.00' } },
    snn: { firingRate: '8.4', activeNeurons: 120, totalNeurons: 1000 },
    connectome: { connections: 16 },
    viewLevel: 'meso',
  },
  user: { name: '小林', isLoggedIn: true },
  emotion: { dominantPersonality: 'positive', dEmotion: 0.127, stability: 0 },
  moral: { stage: 'conventional', foundations: {}, compoundOkScore: 0.5 },
  narrative: { identity: '', stage: 'child', days: 3, selfGap: 0.25 },
  growth: { stage: '好奇', days: 3 },
};

describe('the brain-state prompt line', () => {
  it('writes every part of a full snapshot in order after a line break and the tag', () => {
    expect(formatUBSForPrompt(FULL)).toBe(
      '\n[Veltrix 当前状态] 用户正在查看：额叶（决策、计划） | 当前病理模式：alzheimer | ' +
        'EEG 脑电活跃 (delta: 0.50Hz, alpha: 12.00Hz) | SNN 网络放电率: 8.4Hz, 120个活跃神经元 | 连接组: 16个连接 | ' +
        '视口级别: meso | 情绪: positive (Δ0.13) | 道德: conventional OK=0.50 | 叙事: 3天, 自我差距=0.25 | 成长阶段: 好奇 (3天)',
    );
  });

  it.each([
    ['no snapshot', undefined],
    ['no active record', { timestamp: 'x', emotion: FULL.emotion }],
    ['an empty active record, even with mind fields', { ...FULL, active: {} }],
  ])('is empty for %s', (_name, snapshot) => {
    expect(formatUBSForPrompt(snapshot)).toBe('');
  });

  it.each([
    ['a region without a description', { currentRegion: '小脑' }, '用户正在查看：小脑'],
    ['EEG without bands', { eeg: { active: true } }, 'EEG 脑电活跃 (活跃)'],
    ['a network with no active neurons', { snn: { firingRate: '0.0', activeNeurons: 0, totalNeurons: 1000 } }, 'SNN 网络放电率: 0.0Hz'],
  ])('%s is written as %s', (_name, active, expected) => {
    expect(formatUBSForPrompt({ active })).toBe(`\n[Veltrix 当前状态] ${expected}`);
  });

  it.each([
    [{ emotion: {} }, '情绪: 未知 (Δ0.00)'],
    [{ emotion: { dominantPersonality: 'unknown', dEmotion: 0 } }, '情绪: unknown (Δ0.00)'],
    [{ moral: { compoundOkScore: 0.456 } }, '道德: 前习俗 OK=0.46'],
    [{ narrative: { selfGap: 'n/a' } }, '叙事: 0天, 自我差距=n/a'],
    [{ growth: {} }, '成长阶段: 未知 (0天)'],
  ])('mind field %o reads %s with its defaults', (fields, expected) => {
    expect(formatUBSForPrompt({ active: { viewLevel: 'macro' }, ...fields })).toBe(`\n[Veltrix 当前状态] 视口级别: macro | ${expected}`);
  });
});
