// The engine's saved form (kept with the brain instance and in the brain-state store) and
// its restore, which accepts only values that fit the engine's own limits.
import { now } from '../../lib/clock.js';
import { EMOTION_TYPES, MAX_EMOTION_HISTORY, MAX_INTERACTION_LOG, NT_NAMES, SERIALIZED_LOG } from './emotion-data.js';
import { personalityOf } from './personality.js';

export const SERIALIZED_VERSION = 1;
const PERSONALITIES = ['positive', 'negative', 'neutral'];

// Records carry a PAD array of their own; copies must not share it with the engine.
const copyRecord = (r) => ({ ...r, pad: Array.isArray(r.pad) ? [...r.pad] : r.pad });

export function serializeEngine(engine) {
  const esm = engine.esm;
  const memory = engine.longTermMemory;
  return {
    version: SERIALIZED_VERSION,
    savedAt: now(),
    neurotransmitters: engine.nt.getAllLevels(),
    emotion: {
      current: esm.currentEmotion,
      intensity: esm.emotionIntensity,
      pad: [...esm.currentPAD],
      history: esm.emotionHistory.slice(-MAX_EMOTION_HISTORY).map(copyRecord),
    },
    personality: {
      dominant: memory.dominantPersonality,
      positiveInteractions: memory.positiveInteractions,
      negativeInteractions: memory.negativeInteractions,
      totalInteractions: memory.totalInteractions,
      favoriteTopic: memory.favoriteTopic,
    },
    interactionLog: engine.interactionLog.slice(-SERIALIZED_LOG).map(copyRecord),
  };
}

const isRecord = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const count = (v) => (Number.isFinite(Number(v)) && Number(v) >= 0 ? Math.floor(Number(v)) : 0);
const isPad = (v) => Array.isArray(v) && v.length === 3 && v.every((x) => typeof x === 'number' && Number.isFinite(x));

function restoreLevels(engine, stored) {
  if (!isRecord(stored)) return;
  for (const name of NT_NAMES) {
    if (typeof stored[name] === 'number') engine.nt.setLevel(name, stored[name]);
  }
}

function restoreEmotion(esm, stored) {
  if (!isRecord(stored)) return;
  if (typeof stored.current === 'string' && EMOTION_TYPES[stored.current]) esm.currentEmotion = stored.current;
  if (isPad(stored.pad)) esm.currentPAD = [...stored.pad];
  if (typeof stored.intensity === 'number' && Number.isFinite(stored.intensity)) esm.emotionIntensity = stored.intensity;
  if (Array.isArray(stored.history)) {
    esm.emotionHistory = stored.history.filter(isRecord).slice(-MAX_EMOTION_HISTORY).map(copyRecord);
  }
}

function restorePersonality(memory, stored) {
  const p = isRecord(stored) ? stored : {};
  memory.dominantPersonality = PERSONALITIES.includes(p.dominant) ? p.dominant : 'neutral';
  memory.positiveInteractions = count(p.positiveInteractions);
  memory.negativeInteractions = count(p.negativeInteractions);
  memory.totalInteractions = count(p.totalInteractions);
  memory.favoriteTopic = typeof p.favoriteTopic === 'string' ? p.favoriteTopic : '';
}

/** Restores a saved state into the engine; true on success, false (and a log line) on error. */
export function restoreEngine(engine, state) {
  try {
    if (!isRecord(state)) throw new TypeError('状态不是对象');
    restoreLevels(engine, state.neurotransmitters);
    restoreEmotion(engine.esm, state.emotion);
    restorePersonality(engine.longTermMemory, state.personality);
    if (Array.isArray(state.interactionLog)) {
      engine.interactionLog = state.interactionLog.filter(isRecord).slice(-MAX_INTERACTION_LOG).map(copyRecord);
    }
    engine.longTermMemory.dominantPersonality = personalityOf(engine.longTermMemory);
    return true;
  } catch (err) {
    console.error('[EmotionEngine] 状态恢复失败:', err);
    return false;
  }
}
