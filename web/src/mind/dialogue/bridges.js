// What a finished answer does to the rest of the brain: language and thinking regions of
// the digital twin get a stimulus, and the emotion engine feels the answer's worth.
import { getFacade } from '../../lib/facade.js';

export const HELPFUL_CHARS = 50;
export const GOOD_CHARS = 5;

function currentTwin() {
  try {
    return globalThis.window?.__brainInstance?.twin ?? null;
  } catch {
    return null;
  }
}

function stimulateTwin() {
  const twin = currentTwin();
  if (!twin?.active || typeof twin.injectStimulus !== 'function') return false;
  try {
    twin.injectStimulus('temporal', 8);
    twin.injectStimulus('frontal', 5);
    console.log('[Bridge: AI→SNN] 颞叶(语言)+前额叶(思考) 刺激已注入');
    return true;
  } catch (err) {
    console.warn('[Bridge: AI→SNN] 刺激注入失败:', err);
    return false;
  }
}

/** The interaction kind an answer of this length counts as, or null. */
export function answerInteraction(answer) {
  const length = [...String(answer ?? '')].length;
  if (length > HELPFUL_CHARS) return 'ai_response_helpful';
  if (length > GOOD_CHARS) return 'ai_response_good';
  return null;
}

function feelAnswer(answer) {
  const engine = getFacade('__emotionEngine');
  if (typeof engine?.handleInteraction !== 'function') return false;
  try {
    const kind = answerInteraction(answer);
    if (kind) engine.handleInteraction(kind, { length: String(answer).length });
    console.log('[Bridge: AI→情感] 情感状态更新:', engine.esm?.getStateText?.() ?? engine.esm?.currentEmotion ?? '');
    return true;
  } catch (err) {
    console.warn('[Bridge: AI→情感] 更新失败:', err);
    return false;
  }
}

export function bridgeAnswer(answer) {
  stimulateTwin();
  feelAnswer(answer);
}

/** A failed question shakes the emotion engine a little. */
export function bridgeFailure() {
  const engine = getFacade('__emotionEngine');
  if (typeof engine?.handleInteraction !== 'function') return;
  try {
    engine.handleInteraction('ai_error', {});
  } catch {
    /* the emotion engine's own failure stays there */
  }
}
