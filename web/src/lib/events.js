// "brain:" window events: the way modules tell each other what happened.
import { now } from './clock.js';

/** Dispatches "brain:" + name with the detail and a timestamp (unless the detail has one). */
export function emitBrainEvent(name, detail = {}) {
  const target = globalThis.window;
  if (!target?.dispatchEvent) return false;
  const full = detail && typeof detail === 'object' && !Array.isArray(detail)
    ? { timestamp: now(), ...detail }
    : { timestamp: now(), value: detail };
  try {
    target.dispatchEvent(new CustomEvent(`brain:${name}`, { detail: full }));
    return true;
  } catch (err) {
    console.warn(`[Events] brain:${name} 处理出错`, err);
    return false;
  }
}

/** Listens to "brain:" + name; the handler receives the detail. Returns an unsubscribe function. */
export function onBrainEvent(name, handler) {
  const target = globalThis.window;
  if (!target?.addEventListener) return () => {};
  const listener = (event) => handler(event.detail || {}, event);
  target.addEventListener(`brain:${name}`, listener);
  return () => target.removeEventListener(`brain:${name}`, listener);
}
