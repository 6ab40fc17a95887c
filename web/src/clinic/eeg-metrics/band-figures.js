// Figures of one band distribution: sub-bands and peak frequencies, band entropy,
// hemispheric laterality, z-scores against the age norms and the normative ranges.
import { AGE_NORMS, BANDS, LATERALITY_SPLIT, NORM_GROUP, SUB_BANDS } from './tables.js';

const r = (x, d) => Math.round(x * 10 ** d) / 10 ** d;

export function subBands(bands) {
  const out = {};
  for (const b of BANDS) {
    const p = bands?.[b] ?? 0;
    for (const s of SUB_BANDS[b]) {
      out[s.id] = { power: p > 0 ? r(p * s.share, 4) : 0, ratio: p > 0 ? s.share : 0, freqRange: [...s.range], clinical: { label: s.label, role: s.role } };
    }
  }
  return out;
}

export function peakFrequencies(bands) {
  const out = {};
  for (const b of BANDS) {
    if (!((bands?.[b] ?? 0) > 0)) continue;
    const top = SUB_BANDS[b].reduce((a, s) => (s.share > a.share ? s : a));
    out[b] = { peakHz: r((top.range[0] + top.range[1]) / 2, 1), range: [...top.range], dominantSubBand: top.id, dominantLabel: top.label };
  }
  return out;
}

export function spectralEntropy(bands) {
  const ps = BANDS.map((b) => bands?.[b] ?? 0).filter((p) => p > 0);
  if (!ps.length) return null;
  const total = ps.reduce((s, p) => s + p, 0);
  const H = -ps.reduce((s, p) => s + (p / total) * Math.log2(p / total), 0);
  const max = Math.log2(ps.length);
  const normalized = max ? H / max : 0;
  const interpretation = normalized > 0.85 ? '频谱高度多样化 → 活跃/复杂脑活动'
    : normalized > 0.65 ? '频谱正常范围 → 健康清醒状态'
      : normalized > 0.45 ? '频谱偏向单一 → 轻度意识改变/疲劳'
        : normalized > 0.25 ? '频谱单一化 → 意识水平降低(镇静/早期脑病)'
          : '频谱高度单一 → 深度昏迷/等电位可能';
  return { entropy: r(H, 3), maxEntropy: r(max, 3), normalized: r(normalized, 3), interpretation };
}

export function hemisphericAsymmetry(bands) {
  const perBand = {};
  let sum = 0;
  for (const b of BANDS) {
    const p = bands?.[b] ?? 0;
    const left = p * LATERALITY_SPLIT[b][0];
    const right = p * LATERALITY_SPLIT[b][1];
    const index = left + right ? r((left - right) / (left + right), 3) : 0;
    sum += index;
    perBand[b] = { left: r(left, 4), right: r(right, 4), lateralityIndex: index, dominant: index > 0.05 ? 'left' : index < -0.05 ? 'right' : 'symmetric' };
  }
  const globalIndex = r(sum / BANDS.length, 3);
  const a = Math.abs(globalIndex);
  const interpretation = a < 0.08 ? '双半球活动对称 → 正常'
    : globalIndex > 0.15 ? '左半球优势 → 语言/逻辑占主导'
      : globalIndex < -0.15 ? '右半球优势 → 空间/情绪占主导'
        : globalIndex > 0.08 ? '轻度左半球偏侧化 → 正常范围内' : '轻度右半球偏侧化 → 正常范围内';
  return { bands: perBand, globalIndex, interpretation };
}

export function zScores(bands, group = NORM_GROUP) {
  const norms = AGE_NORMS[group];
  const out = { ageGroup: norms.label };
  for (const b of BANDS) {
    const { mean, sd } = norms[b];
    const z = r(((bands?.[b] ?? 0) - mean) / sd, 2);
    const a = Math.abs(z);
    const classification = a <= 1 ? 'normal' : a <= 2 ? 'borderline' : a <= 3 ? 'abnormal' : 'severely_abnormal';
    out[b] = { z, classification, direction: z > 0 ? 'elevated' : z < 0 ? 'reduced' : 'normal', normMean: mean, normSD: sd };
  }
  return out;
}

export function normativeDatabase(group = NORM_GROUP) {
  const norms = AGE_NORMS[group];
  return Object.fromEntries(BANDS.map((b) => {
    const { mean, sd } = norms[b];
    return [b, {
      mean, sd, lowNormal: r(mean - 1.96 * sd, 3), highNormal: r(mean + 1.96 * sd, 3),
      lowBorderline: r(mean - 2.58 * sd, 3), highBorderline: r(mean + 2.58 * sd, 3),
    }];
  }));
}
