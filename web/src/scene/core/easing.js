// Easing of camera flights: cubic in-out, slow at both ends.

/** 4p³ for p < 0.5, else 1 − (−2p + 2)³ / 2; p is clamped to [0, 1]. */
export function easeInOutCubic(p) {
  const x = p < 0 ? 0 : p > 1 ? 1 : p;
  return x < 0.5 ? 4 * x * x * x : 1 - Math.pow(-2 * x + 2, 3) / 2;
}
