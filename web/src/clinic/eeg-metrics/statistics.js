// Figures over the analysis history: per-band statistics with trends, band ratios,
// trend regressions and band-to-band correlations. Pure functions of the analyses given.
import { BANDS, BAND_RATIO_RULES, TREND_TEXTS } from './tables.js';

const r = (x, d) => Math.round(x * 10 ** d) / 10 ** d;
const bandOf = (a, b) => a?.normalizedBands?.[b] ?? 0;

/** Least-squares slope of ys against their index, with r² (0 when a series never changes). */
export function regression(ys) {
  const n = ys.length;
  const mi = (n - 1) / 2;
  const my = ys.reduce((s, y) => s + y, 0) / n;
  let sxy = 0;
  let sxx = 0;
  let syy = 0;
  for (let i = 0; i < n; i++) {
    sxy += (i - mi) * (ys[i] - my);
    sxx += (i - mi) ** 2;
    syy += (ys[i] - my) ** 2;
  }
  const slope = sxx ? sxy / sxx : 0;
  // A constant band has no variance to explain: report no confidence rather than 0/0.
  const r2 = sxx && syy ? (sxy * sxy) / (sxx * syy) : 0;
  return { slope, r2 };
}

export function spectrumStats(history) {
  if (!history?.length) return null;
  if (history.length < 2) {
    const last = history[history.length - 1];
    return Object.fromEntries(BANDS.map((b) => {
      const v = bandOf(last, b);
      return [b, { mean: v, std: 0, min: v, max: v, latest: v, trend: 'stable', n: 1 }];
    }));
  }
  return Object.fromEntries(BANDS.map((b) => {
    const ys = history.map((a) => bandOf(a, b));
    const n = ys.length;
    const mean = ys.reduce((s, y) => s + y, 0) / n;
    const std = Math.sqrt(ys.reduce((s, y) => s + (y - mean) ** 2, 0) / n);
    let trend = 'stable';
    if (n >= 3) {
      const { slope } = regression(ys);
      if (slope > 0.01 * mean) trend = 'rising';
      else if (slope < -0.01 * mean) trend = 'falling';
    }
    return [b, { mean: r(mean, 4), std: r(std, 4), min: r(Math.min(...ys), 4), max: r(Math.max(...ys), 4), latest: r(ys[n - 1], 4), trend, n }];
  }));
}

export function assessRatio(rule, v) {
  if (v < rule.low) return rule.lowLabel;
  if (v < rule.normal) return '正常';
  return rule.highLabel;
}

export function bandRatios(stats) {
  if (!stats) return null;
  const ratio = (rule, field) => {
    const num = rule.num.reduce((s, b) => s + (stats[b]?.[field] ?? 0), 0);
    const den = rule.den.reduce((s, b) => s + (stats[b]?.[field] ?? 0), 0) || 0.001;
    return num / den;
  };
  return Object.fromEntries(Object.entries(BAND_RATIO_RULES).map(([key, rule]) => {
    const value = ratio(rule, 'mean');
    return [key, { value: r(value, 3), latest: r(ratio(rule, 'latest'), 3), clinical: rule.clinical, assessment: assessRatio(rule, value) }];
  }));
}

export function trendAnalysis(history, windowSeconds = 300, nowMs = Date.now()) {
  if (!history || history.length < 3) return null;
  let used = history.filter((a) => nowMs - a.timestamp <= windowSeconds * 1000);
  if (used.length < 3) used = history;
  return Object.fromEntries(BANDS.map((b) => {
    const { slope, r2 } = regression(used.map((a) => bandOf(a, b)));
    const s = r(slope, 5);
    const direction = s > 0.001 ? 'rising' : s < -0.001 ? 'falling' : 'stable';
    const description = TREND_TEXTS[b]?.[direction] ?? `${b}波无明显变化`;
    return [b, { direction, slope: s, confidence: Math.min(100, Math.round(100 * Math.abs(r2))), description }];
  }));
}

function pearson(xs, ys) {
  const n = xs.length;
  const mx = xs.reduce((s, v) => s + v, 0) / n;
  const my = ys.reduce((s, v) => s + v, 0) / n;
  let sxy = 0;
  let sxx = 0;
  let syy = 0;
  for (let i = 0; i < n; i++) {
    sxy += (xs[i] - mx) * (ys[i] - my);
    sxx += (xs[i] - mx) ** 2;
    syy += (ys[i] - my) ** 2;
  }
  return sxx && syy ? sxy / Math.sqrt(sxx * syy) : 0;
}

export function bandCorrelation(history) {
  if (!history || history.length < 5) return null;
  const series = BANDS.map((b) => history.map((a) => bandOf(a, b)));
  const matrix = series.map((xs) => series.map((ys) => r(pearson(xs, ys), 3)));
  const c = (a, b) => matrix[BANDS.indexOf(a)][BANDS.indexOf(b)];
  const out = [];
  const add = (bands, correlation, note) => out.push({ bands, correlation, note });
  const ab = c('alpha', 'beta');
  if (ab > 0.7) add('α-β', ab, 'α与β高度正相关→放松与专注过度耦合，可能焦虑');
  else if (ab < -0.5) add('α-β', ab, 'α与β负相关→正常的放松-专注拮抗');
  const tb = c('theta', 'beta');
  if (tb > 0.6) add('θ-β', tb, 'θ与β同步增高→可能注意力缺陷模式(ADHD)');
  const da = c('delta', 'alpha');
  if (da > 0.7) add('δ-α', da, 'δ与α高度同步→睡眠节律良好');
  else if (da < -0.4) add('δ-α', da, 'δ与α负相关→睡眠-觉醒转换可能紊乱');
  const gb = c('gamma', 'beta');
  if (gb > 0.7) add('γ-β', gb, 'γ-β高度协同→高级认知加工活跃');
  else if (gb < 0.3) add('γ-β', gb, 'γ-β解耦→认知整合下降');
  return { matrix, interpretations: out };
}
