import { describe, expect, it } from 'vitest';
import { bandCorrelation, bandRatios, regression, spectrumStats, trendAnalysis } from '../../src/clinic/eeg-metrics/statistics.js';
import { hemisphericAsymmetry, peakFrequencies, spectralEntropy, zScores } from '../../src/clinic/eeg-metrics/band-figures.js';
import { differentialDiagnosis, getRegionHints, getSeverity, consensusRanking, mriSuggestion } from '../../src/clinic/eeg-metrics/severity.js';

const even = { delta: 0.2, theta: 0.2, alpha: 0.2, beta: 0.2, gamma: 0.2 };
const analysis = (bands, t = 0, matches = []) => ({ timestamp: t, normalizedBands: bands, matches });
const m = (id, confidence) => ({ diseaseId: id, diseaseName: id, confidence });

describe('severity', () => {
  // With even bands the deviation is 0, so the score is 0.6 × the best confidence.
  it.each([
    [0.33, even, 'trace'],
    [1 / 3, even, 'mild'],
    [0.58, even, 'mild'],
    [0.35 / 0.6, even, 'moderate'],
    [0.9, even, 'moderate'],
    [0.55 / 0.6, even, 'significant'],
    [1, { delta: 0.29, theta: 0.11, alpha: 0.2, beta: 0.2, gamma: 0.2 }, 'significant'],
    [1, { delta: 0.29375, theta: 0.10625, alpha: 0.2, beta: 0.2, gamma: 0.2 }, 'severe'],
  ])('grades a best confidence of %f as %s', (confidence, bands, level) => {
    expect(getSeverity([m('x', confidence)], bands).level).toBe(level);
  });

  it('reports no severity without matches', () => {
    expect(getSeverity([], even)).toEqual({ level: 'none', score: 0, description: '未检测到异常' });
  });
});

describe('statistics and trends', () => {
  it('reports a constant band with zero confidence instead of an undefined one', () => {
    const history = [0.1, 0.2, 0.3, 0.4].map((a, i) => analysis({ delta: 0.3, theta: 0.2, alpha: a, beta: 0.1, gamma: 0.1 }, i));
    const trend = trendAnalysis(history, 300, 10);
    expect(trend.delta).toEqual({ direction: 'stable', slope: 0, confidence: 0, description: 'δ波稳定' });
    expect(trend.alpha).toMatchObject({ direction: 'rising', confidence: 100, description: 'α波上升→放松度增加' });
    expect(Number.isNaN(regression([1, 1, 1]).r2)).toBe(false);
  });

  it.each([
    [1, { stats: true, trend: false, correlation: false }],
    [2, { stats: true, trend: false, correlation: false }],
    [3, { stats: true, trend: true, correlation: false }],
    [5, { stats: true, trend: true, correlation: true }],
  ])('needs enough analyses for each figure (%i given)', (n, has) => {
    const history = Array.from({ length: n }, (_, i) => analysis({ delta: 0.2 + 0.01 * i, theta: 0.2, alpha: 0.2 - 0.01 * i, beta: 0.2, gamma: 0.2 }, i));
    expect(!!spectrumStats(history)).toBe(has.stats);
    expect(!!trendAnalysis(history, 300, n)).toBe(has.trend);
    expect(!!bandCorrelation(history)).toBe(has.correlation);
    if (n < 3) expect(spectrumStats(history).delta.trend).toBe('stable');
  });

  it('assesses a θ/β ratio of exactly 2 as raised', () => {
    const stats = spectrumStats([analysis({ delta: 0.2, theta: 0.4, alpha: 0.1, beta: 0.2, gamma: 0.1 })]);
    expect(bandRatios(stats).thetaBeta).toMatchObject({ value: 2, assessment: '偏高(ADHD?)' });
  });
});

describe('band figures', () => {
  it('gives z-scores of zero at the adult norm', () => {
    const z = zScores({ delta: 0.18, theta: 0.15, alpha: 0.3, beta: 0.22, gamma: 0.15 });
    expect(z.ageGroup).toBe('成人 (18-40岁)');
    for (const b of ['delta', 'theta', 'alpha', 'beta', 'gamma']) expect(z[b]).toMatchObject({ z: 0, classification: 'normal' });
  });

  it('gives the fixed laterality indices for positive powers', () => {
    const a = hemisphericAsymmetry({ delta: 0.1, theta: 0.3, alpha: 0.2, beta: 0.3, gamma: 0.1 });
    expect(['delta', 'theta', 'alpha', 'beta', 'gamma'].map((b) => a.bands[b].lateralityIndex)).toEqual([-0.04, -0.06, 0.04, 0.06, 0.02]);
    expect(a.globalIndex).toBe(0.004);
    expect(a.interpretation).toBe('双半球活动对称 → 正常');
  });

  it('gives full normalised entropy for equal powers and no peak for an empty band', () => {
    expect(spectralEntropy(even)).toMatchObject({ normalized: 1, interpretation: '频谱高度多样化 → 活跃/复杂脑活动' });
    expect(peakFrequencies({ ...even, gamma: 0 })).toMatchObject({ delta: { peakHz: 1.3 }, beta: { peakHz: 15.5 } });
    expect(peakFrequencies({ ...even, gamma: 0 }).gamma).toBeUndefined();
  });
});

describe('ranking, differential and hints', () => {
  it('calls two matches 0.3 apart decisive with no candidate pair', () => {
    const d = differentialDiagnosis([m('A', 0.7), m('B', 0.4)]);
    expect(d).toMatchObject({ decisive: true, candidates: [], interpretation: '诊断倾向明确：A（领先B 30%）' });
  });

  it('boosts a disorder that earlier analyses also found', () => {
    const history = [analysis(even, 1, [m('A', 0.6)]), analysis(even, 2, [m('A', 0.6)]), analysis(even, 3, [m('B', 0.5), m('A', 0.45)])];
    const ranked = consensusRanking(history);
    expect(ranked[0]).toMatchObject({ diseaseId: 'A', confidence: 0.54, originalConfidence: 0.45, consensusAppearances: 2 });
  });

  it.each([
    ['normal', []],
    ['no-such-id', []],
    ['adhd', ['海马', '扣带回', '内侧颞叶', '运动前区(减弱)', '运动皮质(减弱)', '前额叶背外侧(减弱)']],
  ])('gives the region hints of %s', (id, hints) => {
    expect(getRegionHints(id)).toEqual(hints);
  });

  it.each([
    [null, false, '无分析数据，无需MRI辅助'],
    [[m('glioblastoma', 0.6)], true, '高概率 glioblastoma，建议体渲染MRI辅助观察占位/病变'],
    [[m('ocd', 0.4)], true, '中等概率 ocd，体渲染MRI可辅助定位'],
    [[m('ocd', 0.3)], false, '当前无需MRI辅助'],
  ])('suggests the MRI view or not (%#)', (matches, suggest, reason) => {
    expect(mriSuggestion(matches ? { matches } : null)).toMatchObject({ suggest, reason });
  });
});
