// Quality tiers and the slow-window counter that drops a tier after consecutive slow
// seconds. Pure logic; render-loop.js applies a tier to the renderer and scene.

export const TIER_ORDER = ['full', 'medium', 'low'];

/** The tier record of the configuration for an id (the first tier for an unknown id). */
export function tierById(performance, id) {
  const tiers = performance.qualityTiers;
  return tiers.find((t) => t.id === id) || tiers[0];
}

/** The next tier for the manual button: full → medium → low → full. */
export function nextTierId(id) {
  const i = TIER_ORDER.indexOf(id);
  return TIER_ORDER[(i + 1) % TIER_ORDER.length];
}

/** The next lower tier, or null at the lowest (automatic changes only go down). */
export function lowerTierId(id) {
  const i = TIER_ORDER.indexOf(id);
  return i >= 0 && i < TIER_ORDER.length - 1 ? TIER_ORDER[i + 1] : null;
}

/** "品质: " + label, with the highlight a lowered tier gets in the HUD. */
export function tierHudStyle(tierId, label) {
  return tierId === 'full'
    ? { text: `品质: ${label}`, opacity: '0.4', color: '' }
    : { text: `品质: ${label}`, opacity: '0.8', color: '#f39c12' };
}

/**
 * Counts frames in one-second windows. frame(nowMs) returns null inside a window and,
 * when a window closes, {fps, degrade}: degrade is true at the degradeThreshold-th
 * consecutive window below targetFps (the counter then starts again). The settings
 * record is read at every window, so changing it takes effect at once.
 */
export function createFpsWindow(settings) {
  let count = 0;
  let windowStart = null;
  let slowWindows = 0;
  return {
    restart(nowMs) {
      count = 0;
      windowStart = nowMs;
    },
    frame(nowMs) {
      if (windowStart === null) windowStart = nowMs;
      count++;
      if (nowMs - windowStart < 1000) return null;
      const fps = count;
      let degrade = false;
      if (fps < settings.targetFps) {
        slowWindows++;
        if (slowWindows >= settings.degradeThreshold) {
          degrade = true;
          slowWindows = 0;
        }
      } else {
        slowWindows = 0;
      }
      count = 0;
      windowStart = nowMs;
      return { fps, degrade };
    },
    get slowWindows() {
      return slowWindows;
    },
  };
}
