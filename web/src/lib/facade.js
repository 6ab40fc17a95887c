// Engines publish small facades on window ("__dreamEngine", ...). Callers never
// assume another engine is there: every call is guarded and falls back to a default.

export function publishFacade(name, facade) {
  if (globalThis.window) globalThis.window[name] = facade;
  return facade;
}

export function getFacade(name) {
  const w = globalThis.window;
  return w && w[name] ? w[name] : null;
}

/** window[name][member](...args), or fallback when missing or throwing. */
export function callFacade(name, member, args = [], fallback = undefined) {
  const facade = getFacade(name);
  const fn = facade && facade[member];
  if (typeof fn !== 'function') return fallback;
  try {
    const result = fn.apply(facade, args);
    return result === undefined ? fallback : result;
  } catch (err) {
    console.warn(`[Facade] ${name}.${member} 调用失败`, err);
    return fallback;
  }
}

/** Awaited form of callFacade: a rejected promise also yields the fallback. */
export async function callFacadeAsync(name, member, args = [], fallback = undefined) {
  try {
    const result = await callFacade(name, member, args, fallback);
    return result === undefined ? fallback : result;
  } catch (err) {
    console.warn(`[Facade] ${name}.${member} 异步调用失败`, err);
    return fallback;
  }
}

/** A member's value (not a call), or the fallback. */
export function readFacade(name, member, fallback = undefined) {
  const facade = getFacade(name);
  if (!facade) return fallback;
  try {
    const v = facade[member];
    return v === undefined ? fallback : v;
  } catch {
    return fallback;
  }
}
