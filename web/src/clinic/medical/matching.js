// Scores a band distribution and a cognitive state against the disorder signatures and
// against the healthy reference. A disorder is kept only when it is a real lead: strong
// enough on its own and more likely than the healthy reading.
import { PATHOLOGY_SIGNATURES } from './signatures.js';
import { BAND_KEYS, DIMENSION_KEYS } from './dimensions.js';
import { computeCognitiveState7D } from './cognitive-state.js';
import { HEALTHY_BANDS, HEALTHY_BAND_TOLERANCE, HEALTHY_COG_TOLERANCE } from './healthy-reference.js';

export const BAND_WEIGHT = 0.6;
export const COG_WEIGHT = 0.4;
// Below this a disorder is noise: agreeing in sign on a few bands alone reaches ~0.35.
export const MIN_MATCH_CONFIDENCE = 0.4;

const round4 = (x) => Math.round(x * 1e4) / 1e4;
const num = (v) => typeof v === 'number' && Number.isFinite(v);

// How alike two sizes of the same sign are, 0..1. Both ways: a reading far stronger than a
// mild signature is no better evidence for it than a reading far weaker.
function closeness(x, y) {
  return Math.min(x, y) / Math.max(x, y);
}

/** Mean agreement of the deviations from the even share 0.2 with the signature's bands. */
export function bandScore(normalized, sigBands) {
  let sum = 0;
  let count = 0;
  for (const b of BAND_KEYS) {
    const d = (normalized[b] ?? 0) - 0.2;
    const e = sigBands[b] ?? 0;
    if (d === 0 || e === 0) continue;
    count++;
    if (Math.sign(d) === Math.sign(e)) sum += 0.3 + 0.7 * closeness(Math.abs(d), Math.abs(e));
  }
  return count ? sum / count : 0;
}

/** A cognitive value on −1..1; values given in percent (|g| > 2) are scaled down first. */
export function cogValue(g) {
  const b = Math.abs(g) > 2 ? g / 100 : g;
  return Math.max(-1, Math.min(1, b));
}

/** Mean agreement of the cognitive state with the signature's cognitive directions. */
export function cogScore(state, sigCog) {
  let sum = 0;
  let count = 0;
  for (const k of DIMENSION_KEYS) {
    const g = state?.[k];
    if (!num(g)) continue;
    const b = cogValue(g);
    const e = sigCog[k] ?? 0;
    if (b === 0 || e === 0) continue;
    count++;
    if (Math.sign(b) === Math.sign(e)) sum += closeness(Math.abs(b), Math.abs(e));
  }
  return count ? sum / count : 0;
}

// The healthy state as the cognitive formulas read the healthy reference bands.
const HEALTHY_STATE = computeCognitiveState7D(null, HEALTHY_BANDS);

/** How healthy a reading looks, 0..1: closeness to the healthy reference bands and state. */
export function healthyScore(normalized, state) {
  let band = 0;
  for (const b of BAND_KEYS) band += Math.max(0, 1 - Math.abs((normalized[b] ?? 0) - HEALTHY_BANDS[b]) / HEALTHY_BAND_TOLERANCE);
  band /= BAND_KEYS.length;
  let cog = 0;
  for (const k of DIMENSION_KEYS) {
    const v = num(state?.[k]) ? cogValue(state[k]) : 0;
    cog += Math.max(0, 1 - Math.abs(v - HEALTHY_STATE[k]) / HEALTHY_COG_TOLERANCE);
  }
  cog /= DIMENSION_KEYS.length;
  return { confidence: round4(BAND_WEIGHT * band + COG_WEIGHT * cog), bandScore: round4(band), cogScore: round4(cog) };
}

/** Every disorder signature scored, library order (the healthy entry excluded). */
export function scoreSignatures(normalized, state, signatures = PATHOLOGY_SIGNATURES) {
  const out = [];
  for (const [id, sig] of Object.entries(signatures)) {
    if (id === 'normal') continue;
    const bs = bandScore(normalized, sig.bands);
    const cs = cogScore(state, sig.cog);
    out.push({
      diseaseId: id,
      diseaseName: sig.name,
      confidence: round4(BAND_WEIGHT * bs + COG_WEIGHT * cs),
      bandScore: round4(bs),
      cogScore: round4(cs),
      reference: sig.ref || '',
    });
  }
  return out;
}

/**
 * The kept matches, best first (equal confidences keep library order), and the healthy
 * score. A disorder is kept when it reaches MIN_MATCH_CONFIDENCE and beats the healthy score.
 */
export function matchSignatures(normalized, state, signatures = PATHOLOGY_SIGNATURES) {
  const healthy = healthyScore(normalized, state);
  const matches = scoreSignatures(normalized, state, signatures)
    .filter((m) => m.confidence >= MIN_MATCH_CONFIDENCE && m.confidence > healthy.confidence)
    .map((m, i) => ({ m, i }))
    .sort((x, y) => y.m.confidence - x.m.confidence || x.i - y.i)
    .map((x) => x.m);
  return { matches, healthy };
}
