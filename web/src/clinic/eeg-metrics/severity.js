// Grading and ranking: the severity of an analysis, the consensus-boosted ranking, the
// differential between close candidates, region hints and the MRI-view suggestion.
import { PATHOLOGY_SIGNATURES } from '../medical/signatures.js';
import { BANDS, BAND_REGION_HINTS, MRI_DISEASES, SEVERITY_LEVELS } from './tables.js';

const r = (x, d) => Math.round(x * 10 ** d) / 10 ** d;

export function getSeverity(matches, bands) {
  if (!matches?.length) return { level: 'none', score: 0, description: '未检测到异常' };
  const D = bands ? BANDS.reduce((s, b) => s + Math.abs((bands[b] ?? 0) - 0.2), 0) : 0;
  const score = r(0.6 * matches[0].confidence + 0.4 * Math.min(1, 2 * D), 3);
  const row = SEVERITY_LEVELS.find((l) => score < l.below);
  return {
    level: row.level, score, description: row.description, recommendation: row.recommendation,
    topDisease: matches[0].diseaseName, topConfidence: Math.round(matches[0].confidence * 100),
  };
}

/** The newest analysis's matches boosted by how often the five analyses before it agreed. */
export function consensusRanking(history) {
  const newest = history?.[history.length - 1];
  if (!newest) return [];
  const earlier = history.slice(-6, -1).filter((a) => a.matches?.length);
  const matches = newest.matches || [];
  if (!earlier.length) return matches.map((m) => ({ ...m }));
  return matches
    .map((m) => {
      let appearances = 0;
      let sum = 0;
      for (const a of earlier) {
        const same = a.matches.find((x) => x.diseaseId === m.diseaseId);
        if (same) {
          appearances++;
          sum += 0.15 * same.confidence;
        }
      }
      const boost = Math.min(0.3, sum / earlier.length);
      return { ...m, originalConfidence: m.confidence, confidence: r(Math.min(1, m.confidence + boost), 4), consensusAppearances: appearances, consensusBoost: r(boost, 4) };
    })
    .map((m, i) => ({ m, i }))
    .sort((x, y) => y.m.confidence - x.m.confidence || x.i - y.i)
    .map((x) => x.m);
}

export function differentialDiagnosis(ranked) {
  if (!ranked || ranked.length < 2) return null;
  const [first, second] = ranked;
  const gap = r(first.confidence - second.confidence, 4);
  const decisive = gap > 0.2;
  const candidates = [];
  for (let i = 0; i < Math.min(5, ranked.length); i++) {
    for (let j = i + 1; j < Math.min(6, ranked.length); j++) {
      const diff = r(Math.abs(ranked[i].confidence - ranked[j].confidence), 4);
      if (diff < 0.25) candidates.push({ diseaseA: ranked[i].diseaseName, diseaseB: ranked[j].diseaseName, confidenceGap: diff, note: diff < 0.1 ? '需鉴别诊断' : '可能需鉴别' });
    }
  }
  const gapPct = Math.round(gap * 100);
  const interpretation = decisive
    ? `诊断倾向明确：${first.diseaseName}（领先${second.diseaseName} ${gapPct}%）`
    : `诊断不明确：${first.diseaseName}与${second.diseaseName}差距小（${gapPct}%），建议更多数据`;
  return { topDiagnosis: first.diseaseName, gap, decisive, candidates, interpretation };
}

export function getRegionHints(id) {
  const sig = PATHOLOGY_SIGNATURES[id];
  if (!sig || id === 'normal') return [];
  const out = [];
  for (const b of BANDS) {
    const v = sig.bands[b];
    if (v > 0.15) out.push(...BAND_REGION_HINTS[b]);
    else if (v < -0.15) out.push(...BAND_REGION_HINTS[b].map((t) => `${t}(减弱)`));
  }
  return [...new Set(out)];
}

export function mriSuggestion(last) {
  const top = last?.matches?.[0];
  if (!top) return { suggest: false, reason: '无分析数据，无需MRI辅助' };
  if (top.confidence > 0.5 && MRI_DISEASES.includes(top.diseaseId)) {
    return { suggest: true, reason: `高概率 ${top.diseaseName}，建议体渲染MRI辅助观察占位/病变`, severity: 'high' };
  }
  if (top.confidence > 0.35) return { suggest: true, reason: `中等概率 ${top.diseaseName}，体渲染MRI可辅助定位`, severity: 'medium' };
  return { suggest: false, reason: '当前无需MRI辅助' };
}
