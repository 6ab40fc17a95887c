import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { simulatedSample } from '../../src/sim/eeg/simulated-source.js';
import { bandPowerRecord } from '../../src/sim/eeg/band-analysis.js';
import { PATHOLOGY_SIGNATURES } from '../../src/clinic/medical/signatures.js';
import { cognitiveProfile, computeCognitiveState7D, formatCognitiveState7D } from '../../src/clinic/medical/cognitive-state.js';
import { bandScore, cogValue, matchSignatures } from '../../src/clinic/medical/matching.js';
import {
  analyzeNow, exportDiagnosticReport, getAnalysisHistory, getCognitiveProfile, initMedicalEngine, NEUTRAL_ESTIMATE,
  resetMedicalEngine, setMedicalSources, setPathologyFollower, startMedicalAnalysis,
} from '../../src/clinic/medical/engine.js';
import { summarizeMatches } from '../../src/clinic/medical/summary.js';
import { medicalStatusView } from '../../src/clinic/medical/hud.js';
import { setClock } from '../../src/lib/clock.js';

const BANDS = ['delta', 'theta', 'alpha', 'beta', 'gamma'];

// The band record the device pipeline produces for the built-in (healthy) simulated headset.
function simulatedHeadsetRecord(start = 0) {
  const samples = [];
  for (let n = start; n < start + 512; n++) samples.push(simulatedSample(n, 1, 0.5));
  return bandPowerRecord(samples, 256, 1);
}

// A reading that shows a signature's band pattern as plainly as it can be.
function disorderRecord(id) {
  const sig = PATHOLOGY_SIGNATURES[id].bands;
  return Object.fromEntries(BANDS.map((b) => [b, Math.max(0.005, 0.2 + sig[b])]));
}

function analyse(record) {
  const sum = BANDS.reduce((s, b) => s + record[b], 0);
  const normalized = Object.fromEntries(BANDS.map((b) => [b, record[b] / sum]));
  return matchSignatures(normalized, computeCognitiveState7D(NEUTRAL_ESTIMATE, record));
}

beforeEach(() => resetMedicalEngine());
afterEach(() => resetMedicalEngine());

describe('the seven-dimensional cognitive state', () => {
  it.each([
    ['no input at all', null, null, { attention: 0, relaxation: 0, fatigue: 0, stress: 0, workingMemory: 0, executiveFunction: 0, emotionalStability: 0 }],
    ['all-zero band powers', null, { delta: 0, theta: 0, alpha: 0, beta: 0, gamma: 0 },
      { attention: -0.05, relaxation: -0.5, fatigue: -0.3, stress: 0, workingMemory: -0.5, executiveFunction: 0, emotionalStability: 0.2 }],
    ['equal band powers', null, { delta: 0.2, theta: 0.2, alpha: 0.2, beta: 0.2, gamma: 0.2 },
      { attention: 0.11, relaxation: -0.1, fatigue: 0.3, stress: 0.28, workingMemory: 0, executiveFunction: 0, emotionalStability: 0.26 }],
    ['pure alpha with a synchronous, noisy estimate', { synchrony: 1, noiseLevel: 2 }, { alpha: 5 },
      { attention: -0.65, relaxation: 1, fatigue: -0.3, stress: -0.6, workingMemory: -0.5, executiveFunction: 0, emotionalStability: 0.85 }],
    ['powers given unnormalised and the sum treated as the whole', null, { delta: 2, theta: 2, alpha: 2, beta: 2, gamma: 2 },
      { attention: 0.11, relaxation: -0.1, fatigue: 0.3, stress: 0.28, workingMemory: 0, executiveFunction: 0, emotionalStability: 0.26 }],
  ])('is computed for %s', (_, estimate, bands, expected) => {
    const state = computeCognitiveState7D(estimate, bands);
    for (const [k, v] of Object.entries(expected)) expect(state[k]).toBeCloseTo(v, 3);
  });

  it.each([[35, 0.35], [-150, -1], [0.4, 0.4], [2, 1]])('reads a cognitive value of %s as %s', (g, b) => {
    expect(cogValue(g)).toBeCloseTo(b);
  });

  it('reads high fatigue as tired and high stress as strained, never the other way round', () => {
    const profile = cognitiveProfile({ fatigue: 0.6, stress: 0.5, attention: 0, relaxation: 0, workingMemory: 0, executiveFunction: 0, emotionalStability: 0 });
    const byKey = Object.fromEntries(profile.dimensions.map((d) => [d.key, d.interpretation]));
    expect(byKey.fatigue).toBe('疲劳、困倦');
    expect(byKey.stress).toBe('高压、应激');
    const text = formatCognitiveState7D({ fatigue: 0.6, stress: -0.5 }).split('\n');
    expect(text[2]).toBe('🔴 疲劳度: 疲劳 (60%)');
    expect(text[3]).toBe('🟢 压力感: 平和 (-50%)');
  });

  it.each([
    ['good', { attention: 0.5, relaxation: 0.5, fatigue: -0.5, stress: -0.5, workingMemory: 0.5, executiveFunction: 0.5, emotionalStability: 0.5 }, 75],
    ['bad', { attention: -0.5, relaxation: -0.5, fatigue: 0.5, stress: 0.5, workingMemory: -0.5, executiveFunction: -0.5, emotionalStability: -0.5 }, 25],
  ])('scores every dimension at 0.5 on its %s side as %i overall', (_, state, score) => {
    expect(cognitiveProfile(state).overallScore).toBe(score);
  });
});

describe('matching', () => {
  it.each([0, 256 * 60, 256 * 600])('reads the healthy simulated headset as healthy (sample %i on)', (start) => {
    const { matches, healthy } = analyse(simulatedHeadsetRecord(start));
    expect(matches).toEqual([]);
    expect(healthy.confidence).toBeGreaterThan(0.8);
  });

  it.each(['parkinson', 'stroke', 'epilepsy', 'ocd', 'adhd', 'anxiety', 'meningioma'])(
    'ranks the signature of %s first for a reading that shows its pattern',
    (id) => {
      const { matches } = analyse(disorderRecord(id));
      expect(matches[0].diseaseId).toBe(id);
      expect(matches[0].confidence).toBeGreaterThan(0.45);
    },
  );

  it('gives no band score for equal powers, whatever the signature', () => {
    const even = Object.fromEntries(BANDS.map((b) => [b, 0.2]));
    for (const sig of Object.values(PATHOLOGY_SIGNATURES)) expect(bandScore(even, sig.bands)).toBe(0);
  });

  it('counts a band that deviates the opposite way as zero in the average', () => {
    const normalized = { delta: 0.4, theta: 0.1, alpha: 0.2, beta: 0.2, gamma: 0.1 };
    // delta agrees fully, theta and gamma disagree: (1 + 0 + 0) / 3.
    expect(bandScore(normalized, { delta: 0.2, theta: 0.1, alpha: 0, beta: 0, gamma: 0.1 })).toBeCloseTo(1 / 3);
  });
});

describe('the engine', () => {
  it('refuses to start before initialisation and analyses nothing without band data', () => {
    expect(startMedicalAnalysis()).toBe(false);
    initMedicalEngine();
    setMedicalSources({ bands: () => ({ delta: 0, theta: 0, alpha: 0, beta: 0, gamma: 0 }) });
    expect(analyzeNow()).toBeNull();
    expect(getAnalysisHistory()).toEqual([]);
  });

  it('leads the pathology for a disorder reading but not for the healthy headset', () => {
    initMedicalEngine();
    const follower = vi.fn(() => 'switched');
    setPathologyFollower(follower);
    setMedicalSources({ bands: () => simulatedHeadsetRecord() });
    expect(analyzeNow()).toMatchObject({ topMatch: null, summary: '✅ 当前未检测到明显异常模式', pathologyAction: null });
    setMedicalSources({ bands: () => disorderRecord('epilepsy') });
    const a = analyzeNow();
    expect(follower).toHaveBeenCalledWith(a.topMatch);
    expect(a.pathologyAction).toBe('switched');
  });

  it('keeps at most 100 analyses, dropping the oldest', () => {
    initMedicalEngine();
    let t = 0;
    setClock({ now: () => ++t });
    setMedicalSources({ bands: () => simulatedHeadsetRecord() });
    for (let i = 0; i < 105; i++) analyzeNow();
    const all = getAnalysisHistory(1000);
    expect(all).toHaveLength(100);
    expect(all[0].timestamp).toBe(6);
    expect(getAnalysisHistory()).toHaveLength(10);
  });

  it('analyses every interval while started', () => {
    vi.useFakeTimers();
    setClock({ setInterval: (fn, ms) => setInterval(fn, ms), clearInterval: (id) => clearInterval(id) });
    initMedicalEngine();
    setMedicalSources({ bands: () => simulatedHeadsetRecord() });
    expect(startMedicalAnalysis(5000)).toBe(true);
    expect(getAnalysisHistory(100)).toHaveLength(1);
    vi.advanceTimersByTime(15000);
    expect(getAnalysisHistory(100)).toHaveLength(4);
    resetMedicalEngine();
    vi.advanceTimersByTime(15000);
    expect(getAnalysisHistory(100)).toHaveLength(0);
    vi.useRealTimers();
  });

  it('gives a cognitive profile from the current bands before any analysis', () => {
    setMedicalSources({ bands: () => ({ delta: 0.2, theta: 0.2, alpha: 0.2, beta: 0.2, gamma: 0.2 }) });
    expect(getCognitiveProfile().diseaseHints).toEqual([]);
    expect(getCognitiveProfile().dimensions.find((d) => d.key === 'fatigue').value).toBeCloseTo(0.3);
  });
});

describe('texts about matches', () => {
  const m = (name, confidence) => ({ diseaseId: name, diseaseName: name, confidence, bandScore: confidence, cogScore: confidence, reference: '' });

  it('groups matches by confidence and advises on the strong ones', () => {
    const text = summarizeMatches([m('A', 0.7), m('B', 0.4), m('C', 0.3)], { normalizedBands: { delta: 0.1, theta: 0.1, alpha: 0.5, beta: 0.2, gamma: 0.1 } });
    expect(text).toBe([
      '🔴 重点关注 (1项):', '  · A (70%)', '', '🟡 需关注 (1项):', '  · B (40%)', '', '⚪ 低概率 (1项):', '  · C (30%)',
      '📊 主导频段: α Alpha (50%)', '💡 建议: A模式匹配度较高，建议专业医疗诊断确认。',
    ].join('\n'));
  });

  it.each([
    [{ analyzing: true, historyCount: 3, topMatch: m('颞叶癫痫', 0.7) }, true, '颞叶癫痫 70%', '#e74c3c'],
    [{ analyzing: true, historyCount: 3, topMatch: null }, true, '✅ 未见异常', '#3dd68c'],
    [{ analyzing: true, historyCount: 0, topMatch: null }, false, '🔄 分析中', '#8899aa'],
    [{ analyzing: false, historyCount: 4, topMatch: null }, true, '📊 4次', '#fdcb6e'],
    [{ analyzing: false, historyCount: 0, topMatch: null }, false, '—', '#8899aa'],
  ])('shows the HUD status %#', (status, hasLast, text, color) => {
    const view = medicalStatusView(status, hasLast ? { timestamp: 0 } : null);
    expect(view).toMatchObject({ text, color });
  });
});

describe('the diagnostic report', () => {
  const match = (i, confidence) => ({
    diseaseId: `d${i}`, diseaseName: i === 1 ? '<b>病&名</b>' : `病${i}`, confidence, bandScore: 0.5, cogScore: 0.25,
    reference: i === 1 ? '参考 <i>' : '',
  });
  const analysis = {
    timestamp: new Date(2024, 0, 2, 3, 4, 5).getTime(),
    normalizedBands: { delta: 0.4, theta: 0.1, alpha: 0.3, beta: 0.15, gamma: 0.05 },
    cognitiveState7D: { attention: 0.5, relaxation: 0, fatigue: 0.4, stress: -0.3, workingMemory: 0, executiveFunction: 0, emotionalStability: 0 },
    matches: [match(1, 0.62), match(2, 0.5), match(3, 0.45), match(4, 0.44), match(5, 0.43), match(6, 0.42), match(7, 0.41)],
  };

  it('lists five matches, announces the rest and keeps names as plain text', async () => {
    const { buildDiagnosticReport } = await import('../../src/clinic/medical/report.js');
    const lines = buildDiagnosticReport(analysis, 7).split('\n');
    expect(lines[0]).toBe('═'.repeat(47));
    expect(lines).toContain('📅 分析时间: 2024-01-02 03:04:05');
    expect(lines).toContain('📊 分析次数: 7');
    expect(lines).toContain('  1. <b>病&名</b>');
    expect(lines).toContain(`     置信度: 62.0% ${'█'.repeat(19)}`);
    expect(lines).toContain('     频段分: 50.0% | 认知分: 25.0%');
    expect(lines).toContain('     临床参考: 参考 <i>');
    expect(lines).toContain('  5. 病5');
    expect(lines).not.toContain('  6. 病6');
    expect(lines).toContain('  ... 另有 2 项低概率匹配');
    expect(lines).toContain('  🔴 疲劳度: 40%');
    expect(lines).toContain('  🟢 压力感: -30%');
    expect(lines).toContain('  🟢 注意力: 50%');
    expect(lines).toContain(`  δ: 40.0% ${'▬'.repeat(8)}`);
    expect(lines).toContain('  ⚠️ 建议关注 <b>病&名</b>，进一步临床检查确认。');
    expect(lines.at(-1)).toBe('  P1-⑥ 7维度认知状态评估');
  });

  it('exports nothing without an analysis and downloads the report file with one', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(exportDiagnosticReport()).toBeNull();
    expect(warn).toHaveBeenCalledWith('[MedicalEngine] ⚠️ 无分析数据可导出');
    initMedicalEngine();
    setClock({ now: () => 1700000000000 });
    setMedicalSources({ bands: () => simulatedHeadsetRecord() });
    analyzeNow();
    URL.createObjectURL = vi.fn(() => 'blob:x');
    URL.revokeObjectURL = vi.fn();
    const names = [];
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function record() { names.push(this.download); });
    const text = exportDiagnosticReport();
    expect(names).toEqual(['veltrix-diagnostic-report-1700000000000.txt']);
    expect(text).toContain('  ✅ 当前未检测到明显异常EEG模式');
    expect(text).toContain('  ✅ 当前EEG模式在正常范围内，建议定期复查。');
    click.mockRestore();
    warn.mockRestore();
  });
});
