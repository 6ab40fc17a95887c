// The dream stages' only contact with the chat model: the page's thinking service, which may
// be absent (desktop mode) or answer with anything. Nothing here trusts the answer's shape.
import { getFacade } from '../../lib/facade.js';

let serviceAllowed = () => true;

/** The stages ask the service only while this says yes (the page's `deepseek.enabled`). */
export function setServiceGate(allowed) {
  serviceAllowed = typeof allowed === 'function' ? allowed : () => true;
}

/**
 * Sends system text and prompt as one request; resolves to the answer text ('' when the
 * service is missing or answered nothing). A thrown service error propagates to the stage,
 * which logs it and uses its local rule.
 */
export async function askThinkingService(system, prompt, { temperature, maxTokens }) {
  if (!serviceAllowed()) return '';
  const service = getFacade('__thinkingService');
  if (!service || typeof service.thinking !== 'function') return '';
  const answer = await service.thinking(`${system}\n\n${prompt}`, { temperature, maxTokens });
  return typeof answer === 'string' ? answer : '';
}

/** The JSON object between the first "{" and the last "}", or null. Prose and fences around it are fine. */
export function parseJsonObject(text) {
  if (typeof text !== 'string') return null;
  const first = text.indexOf('{');
  const last = text.lastIndexOf('}');
  if (first < 0 || last <= first) return null;
  try {
    const value = JSON.parse(text.slice(first, last + 1));
    return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

/** A number in 0..1 from whatever the model sent ("0.8", 0.8, "80%"); the fallback otherwise. */
export function unitNumber(value, fallback) {
  let number = NaN;
  if (typeof value === 'number') number = value;
  else if (typeof value === 'string') {
    const text = value.trim();
    number = parseFloat(text);
    if (text.endsWith('%')) number /= 100;
  }
  if (!Number.isFinite(number)) return fallback;
  return Math.min(1, Math.max(0, number));
}

/** Trimmed text cut to max characters, or the fallback for anything that is not text. */
export function cleanText(value, max, fallback = '') {
  if (typeof value !== 'string') return fallback;
  const text = value.trim();
  return text ? text.slice(0, max) : fallback;
}

export function isRecord(value) {
  return value != null && typeof value === 'object' && !Array.isArray(value);
}
