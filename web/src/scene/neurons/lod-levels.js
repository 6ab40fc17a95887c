// The four scales of the neuron clouds and which one suits a camera distance.

export const DEFAULT_LEVELS = [
  { id: 'macro', label: '宏观', above: 8, count: 500000, size: 0.04, opacity: 0.15 },
  { id: 'meso', label: '中观', above: 3, count: 50000, size: 0.08, opacity: 0.35 },
  { id: 'micro', label: '微观', above: 1, count: 5000, size: 0.15, opacity: 0.65 },
  { id: 'nano', label: '纳观', above: 0, count: 200, size: 0.4, opacity: 0.9 },
];

/** The configured level table (largest scale first), or the defaults. */
export function readLevels(config) {
  const levels = config?.multiScale?.levels;
  return Array.isArray(levels) && levels.length ? levels : DEFAULT_LEVELS;
}

/** The first level whose lower bound the distance exceeds; the finest level otherwise. */
export function levelForDistance(distance, levels = DEFAULT_LEVELS) {
  for (const level of levels) if (distance > level.above) return level;
  return levels[levels.length - 1];
}

/** "10 / d" with one decimal, as the counter shows it (without the sign). */
export function zoomFactor(distance) {
  return (10 / Math.max(distance, 1e-6)).toFixed(1);
}
