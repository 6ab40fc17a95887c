// Optional hooks through which later features plug into page-level actions the shell
// owns (keys, region activation). A hook nobody has set does nothing.

const hooks = {
  toggleVolume: null, // key V
  toggleSonification: null, // key M
  refreshPathologyPanel: null, // after key P switched the pathology
  leaveMicroscopic: null, // Escape
  activateMultiScale: null, // (regionId, strength) on "brain:activateRegion"
  playRegionSound: null, // (regionId, strength) on "brain:activateRegion"
};

export function setFeatureHook(name, fn) {
  if (!(name in hooks)) return false;
  hooks[name] = typeof fn === 'function' ? fn : null;
  return true;
}

export function hasFeatureHook(name) {
  return typeof hooks[name] === 'function';
}

/** Calls the hook when set; a failing hook is reported and does not reach the caller. */
export function callFeatureHook(name, ...args) {
  const fn = hooks[name];
  if (typeof fn !== 'function') return undefined;
  try {
    return fn(...args);
  } catch (err) {
    console.warn(`[Hooks] ${name} 出错`, err);
    return undefined;
  }
}
