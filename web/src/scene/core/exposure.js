// How close the camera is decides how bright the view is: close views are darker and
// bloom less. The bloom pulse rides on top of the distance-scaled bloom (the two are
// combined here rather than one overwriting the other each frame).

/** Nearness n in [0, 1]: 1 at minDistance, 0 at maxDistance and beyond. */
export function nearness(distance, minDistance, maxDistance) {
  const span = maxDistance - minDistance;
  if (!(span > 0)) return 0;
  const n = 1 - (distance - minDistance) / span;
  return n < 0 ? 0 : n > 1 ? 1 : n;
}

/** Tone-mapping exposure for a nearness: 0.4 far away, 0.15 at the closest. */
export function exposureFor(n) {
  return Math.max(0.15, 0.4 - 0.25 * n);
}

/** Factor on the configured bloom strength for a nearness: 1 far away, 0.2 at the closest. */
export function bloomFactorFor(n) {
  return 1 - 0.8 * n;
}

/** Pulse offset o in [0.2, 0.8] at time t (seconds). */
export function pulseOffset(t, pulseSpeed) {
  return Math.sin(t * pulseSpeed) * 0.3 + 0.5;
}

/** Bloom strength from the distance factor and the pulse intensity x (x = o × pulseStrength). */
export function combinedBloomStrength(baseStrength, distanceFactor, pulseIntensity) {
  return baseStrength * distanceFactor + pulseIntensity * 0.1;
}

/** Bloom threshold for a pulse offset. */
export function pulseThreshold(threshold, o, pulseThresholdAmount) {
  return threshold - o * pulseThresholdAmount * 0.5;
}
