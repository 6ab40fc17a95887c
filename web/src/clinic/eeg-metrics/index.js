// Clinical EEG metrics over the medical analysis history: statistics, ratios, trends,
// correlations, band figures, z-scores, severity, differential and region hints.
// Pure reads: nothing here changes the engine.
import { now } from '../../lib/clock.js';
import { HISTORY_LIMIT, getAnalysisHistory, getCognitiveProfile, getLastAnalysis, getMedicalEngineStatus } from '../medical/engine.js';
import { bandCorrelation, bandRatios, spectrumStats, trendAnalysis } from './statistics.js';
import { hemisphericAsymmetry, normativeDatabase, peakFrequencies, spectralEntropy, subBands, zScores } from './band-figures.js';
import { consensusRanking, differentialDiagnosis, getRegionHints, getSeverity, mriSuggestion } from './severity.js';

export { BAND_RATIO_RULES, SUB_BANDS, AGE_NORMS, LATERALITY_SPLIT } from './tables.js';
export { getSeverity, getRegionHints };

const history = () => getAnalysisHistory(HISTORY_LIMIT);

export function getSpectrumStats() {
  return spectrumStats(history());
}

export function getBandRatios(stats = getSpectrumStats()) {
  return bandRatios(stats);
}

export function getTrendAnalysis(windowSeconds = 300) {
  return trendAnalysis(history(), windowSeconds, now());
}

export function getBandCorrelation() {
  return bandCorrelation(history());
}

export function getMRISuggestion() {
  return mriSuggestion(getLastAnalysis());
}

export function getFullReport() {
  const status = getMedicalEngineStatus();
  const last = getLastAnalysis();
  const stats = getSpectrumStats();
  return {
    timestamp: now(),
    isActive: status.analyzing,
    analysisCount: status.historyCount,
    lastAnalysisTime: status.lastAnalysisTime,
    spectrumStats: stats,
    bandRatios: getBandRatios(stats),
    cognitiveProfile: getCognitiveProfile(),
    trendAnalysis: getTrendAnalysis(),
    correlation: getBandCorrelation(),
    topMatches: (last?.matches || []).slice(0, 5),
    summary: last?.summary || '暂无分析数据',
  };
}

export function getAdvancedReport() {
  const full = getFullReport();
  if (!full.spectrumStats) return full;
  const last = getLastAnalysis();
  const bands = last?.normalizedBands;
  return {
    ...full,
    subBands: subBands(bands),
    peakFrequencies: peakFrequencies(bands),
    spectralEntropy: spectralEntropy(bands),
    hemisphericAsymmetry: hemisphericAsymmetry(bands),
    zScores: zScores(bands),
    normativeDatabase: normativeDatabase(),
    severity: getSeverity(last?.matches, bands),
    differentialDiagnosis: differentialDiagnosis(consensusRanking(history())),
  };
}
