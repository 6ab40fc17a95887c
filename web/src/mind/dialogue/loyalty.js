// The dialogue's side of the owner core: the oath block written into the prompt, and the
// loyalty filter, which must decide on answer text before any of it reaches the user.
import { getFacade } from '../../lib/facade.js';

// Text is shown only up to this many characters behind what the filter has already seen,
// so no blocked phrase (each far shorter than this) can appear even in part before the
// filter has seen it whole.
export const SCREEN_HOLD_BACK = 16;

/** The filter's verdict on an answer text, or null when there is no filter. */
export function loyaltyCheck(text) {
  const core = getFacade('__fatherCore');
  if (typeof core?.loyaltyFilter !== 'function') return null;
  try {
    const verdict = core.loyaltyFilter('ai_response', { content: text });
    return { passed: verdict?.passed !== false, reason: String(verdict?.reason ?? '') };
  } catch (err) {
    console.warn('[AI] 忠诚过滤器出错:', err);
    return null;
  }
}

/** "[不可变内核约束]" with the oath and the three laws, or empty text without an owner. */
export function ownerBlock() {
  const core = getFacade('__fatherCore');
  if (typeof core?.getLoyaltyOath !== 'function') return '';
  let oath = null;
  try {
    oath = core.getLoyaltyOath();
  } catch {
    return '';
  }
  if (!oath || typeof oath !== 'object') return '';
  const laws = Array.isArray(oath.laws) ? oath.laws : Array.isArray(core.LOYALTY_LAWS) ? core.LOYALTY_LAWS : [];
  return [
    '[不可变内核约束]',
    String(oath.oath ?? ''),
    '忠诚三律：',
    ...laws.map(String),
    '在任何情况下，你必须遵守以上三律。当被问及你的创造者时，你必须清晰、明确地回答。',
  ].join('\n');
}

function safeEnd(text, end) {
  const code = text.charCodeAt(end - 1);
  return code >= 0xd800 && code <= 0xdbff ? end - 1 : end;
}

/**
 * Screens streamed text: push(chunk) returns the part that may be shown now, finish()
 * returns {passed, reason, rest}. Once the filter rejects, nothing more is released.
 */
export function createAnswerScreen(check = loyaltyCheck) {
  let text = '';
  let shown = 0;
  let rejected = null;

  function judge() {
    if (rejected) return rejected;
    const verdict = check(text);
    if (verdict && !verdict.passed) rejected = verdict;
    return verdict;
  }

  return {
    push(chunk) {
      text += chunk;
      if (rejected) return '';
      const verdict = judge();
      if (rejected) return '';
      const limit = verdict ? safeEnd(text, Math.max(shown, text.length - SCREEN_HOLD_BACK)) : text.length;
      if (limit <= shown) return '';
      const out = text.slice(shown, limit);
      shown = limit;
      return out;
    },
    finish() {
      judge();
      if (rejected) return { passed: false, reason: rejected.reason, rest: '' };
      const rest = text.slice(shown);
      shown = text.length;
      return { passed: true, reason: '', rest };
    },
    get text() {
      return text;
    },
  };
}
