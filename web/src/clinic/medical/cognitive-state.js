// The seven-dimensional cognitive state derived from the band distribution and the
// assimilation estimate, its profile (statuses, scores, advice) and its one-line texts.
import { now } from '../../lib/clock.js';
import { BAND_KEYS, COGNITIVE_DIMENSIONS, DIMENSION_KEYS } from './dimensions.js';

const clamp = (x, lo, hi) => (x < lo ? lo : x > hi ? hi : x);
const round = (x, d) => Math.round(x * 10 ** d) / 10 ** d;
const num = (v) => typeof v === 'number' && Number.isFinite(v);

/** The five relative powers of a band record divided by their sum (a zero sum counts as 1). */
export function shares(bands) {
  const raw = BAND_KEYS.map((b) => (bands && num(bands[b]) && bands[b] > 0 ? bands[b] : 0));
  const sum = raw.reduce((a, b) => a + b, 0) || 1;
  return raw.map((v) => v / sum);
}

/**
 * Seven dimensions in −1..1 (3 decimals); positive means more of the quality. Estimate
 * terms apply only for the fields the estimate has; with neither input all are 0.
 */
export function computeCognitiveState7D(estimate, bands) {
  const state = Object.fromEntries(DIMENSION_KEYS.map((k) => [k, 0]));
  const hasBands = !!bands && typeof bands === 'object';
  const E = estimate && typeof estimate === 'object' ? estimate : {};
  if (!hasBands && !estimate) return state;
  const [d, t, a, b, g] = hasBands ? shares(bands) : [0, 0, 0, 0, 0];
  const term = (field, fn) => (num(E[field]) ? fn(E[field]) : 0);
  const raw = {
    attention: 0.3 * (1 - 2 * a) + 0.4 * (2 * b - 0.5) + 0.3 * (2 * g - 0.5) + term('firingRate', (v) => 0.15 * (v - 1)),
    relaxation: 2 * a - 0.5 + term('synchrony', (v) => 0.2 * (1 - v)),
    fatigue: 1.5 * (d + t) - 0.3,
    stress: 2 * b - 0.3 + 0.3 * (1 - 2 * a) + term('excInhibBalance', (v) => 0.2 * (1 - v)),
    workingMemory: 2 * g - 0.3 + 0.5 * b - 0.2 + term('plasticity', (v) => 0.15 * (v - 1)),
    executiveFunction: 0.8 * (b + g - d - t) + term('firingRate', (v) => 0.1 * (v - 1)),
    emotionalStability: 0.8 * a - (0.5 * b - 0.2) + term('noiseLevel', (v) => 0.15 * (1 - v)),
  };
  for (const k of DIMENSION_KEYS) state[k] = round(clamp(raw[k], -1, 1), 3);
  return state;
}

/** How good a value is: the value itself, negated where a high value is bad. */
export function goodness(dim, value) {
  return dim.highIsBad ? -value : value;
}

/** The profile of a state: per-dimension status and reading, overall score, load, advice, hints. */
export function cognitiveProfile(state, analysis = null) {
  const S = state || {};
  const value = (k) => (num(S[k]) ? S[k] : 0);
  const dimensions = COGNITIVE_DIMENSIONS.map((dim) => {
    const v = value(dim.key);
    const status = v < -0.2 ? 'low' : v > 0.2 ? 'high' : 'normal';
    const interpretation = status === 'low' ? dim.low : status === 'high' ? dim.high : '正常范围';
    return { key: dim.key, label: dim.label, icon: dim.icon, value: v, status, interpretation, percentile: Math.round(((v + 1) / 2) * 100) };
  });
  const goods = COGNITIVE_DIMENSIONS.map((dim) => goodness(dim, value(dim.key)));
  const mean = (xs) => (xs.length ? xs.reduce((a, b) => a + b, 0) / xs.length : 0);
  const P = mean(goods.filter((g) => g > 0));
  const N = mean(goods.filter((g) => g <= 0));
  const overallScore = clamp(Math.round(((P + N + 1) / 2) * 100), 0, 100);
  const cognitiveLoad = clamp(Math.round(((value('fatigue') + value('stress') + (1 - value('relaxation'))) / 3) * 100), 0, 100);
  const recommendations = [];
  if (value('fatigue') > 0.3) recommendations.push({ type: 'warning', text: '认知疲劳度偏高，建议休息或进行放松训练' });
  if (value('stress') > 0.3) recommendations.push({ type: 'warning', text: '压力水平偏高，建议进行深呼吸或正念冥想' });
  if (value('attention') < -0.2) recommendations.push({ type: 'info', text: '注意力偏低，可尝试番茄工作法提升专注力' });
  if (value('workingMemory') < -0.2) recommendations.push({ type: 'info', text: '工作记忆下降，建议进行记忆训练或认知练习' });
  if (value('emotionalStability') < -0.2) recommendations.push({ type: 'info', text: '情绪波动较大，建议规律作息+运动调节' });
  if (!recommendations.length) recommendations.push({ type: 'good', text: '当前认知状态良好，各项指标均在正常范围' });
  const diseaseHints = (analysis?.matches || []).slice(0, 3).map((m) => ({
    name: m.diseaseName,
    confidence: Math.round(m.confidence * 100),
    bandScore: Math.round(m.bandScore * 100),
    cogScore: Math.round(m.cogScore * 100),
  }));
  return { dimensions, overallScore, cognitiveLoad, recommendations, diseaseHints, timestamp: now() };
}

/** 🟢 for a good reading, 🔴 for a bad one (judged on how good the value is, not its sign). */
export function dimensionMarker(dim, value) {
  const g = goodness(dim, value);
  return g > 0.15 ? '🟢' : g < -0.15 ? '🔴' : '⚪';
}

/** One line per dimension: marker, label, the word for its state and the value in percent. */
export function formatCognitiveState7D(state) {
  const S = state || {};
  return COGNITIVE_DIMENSIONS.map((dim) => {
    const v = num(S[dim.key]) ? S[dim.key] : 0;
    const g = goodness(dim, v);
    const word = g > 0.15 ? dim.good : g < -0.15 ? dim.bad : '正常';
    return `${dimensionMarker(dim, v)} ${dim.longLabel}: ${word} (${Math.round(v * 100)}%)`;
  }).join('\n');
}
