// What a night's sleep works on: the day's chat, emotion changes, body memories and the
// short-term memories the page recorded during the day.
import { now } from '../../lib/clock.js';
import { callFacadeAsync } from '../../lib/facade.js';
import { readJSON } from '../../lib/storage.js';
import { dreamDb, MEMORY_STORE } from './db.js';
import { CHAT_HISTORY_KEY, CHAT_MEMORY_LIMIT, EMOTION_MEMORY_LIMIT } from './dream-data.js';

function chatMemories(t) {
  const history = readJSON(CHAT_HISTORY_KEY, []);
  if (!Array.isArray(history)) return [];
  return history.slice(-CHAT_MEMORY_LIMIT).filter((m) => m && typeof m === 'object').map((m, i) => ({
    id: `chat_${t}_${i}`,
    type: 'interaction',
    role: m.role,
    content: String(m.content ?? '').slice(0, 200),
    timestamp: Number(m.timestamp) || t,
    source: 'chat_history',
    important: false,
    processed: false,
  }));
}

async function emotionMemories(t) {
  const history = await callFacadeAsync('__emotionEngine', 'getEmotionHistory', [], []);
  if (!Array.isArray(history)) return [];
  return history.slice(-EMOTION_MEMORY_LIMIT).filter((e) => e && typeof e === 'object').map((e, i) => {
    const parsed = Number(e.intensity);
    const intensity = Number.isFinite(parsed) ? parsed : 0.5;
    return {
      id: `emotion_${t}_${i}`,
      type: 'emotion_event',
      emotion: e.emotion,
      intensity,
      content: `情绪变化: ${e.emotion} (强度: ${intensity.toFixed(2)})`,
      timestamp: Number(e.timestamp) || t,
      source: 'emotion_engine',
      important: intensity > 0.7,
      processed: false,
    };
  });
}

async function physioMemories(t) {
  const list = await callFacadeAsync('__continuousStream', 'getUnprocessedPhysioMemories', [], []);
  if (!Array.isArray(list)) return [];
  return list.filter((m) => m && typeof m === 'object').map((m) => ({
    id: m.id,
    type: 'physio_memory',
    content: `[生理记忆] ${m.narrative ?? ''}`,
    vector7d: m.vector7d,
    events: m.events,
    timestamp: Number(m.timestamp) || t,
    source: 'continuous_self_stream',
    important: false,
    processed: false,
  }));
}

async function shortTermMemories() {
  const records = await dreamDb.getAll(MEMORY_STORE, []);
  return records.filter((r) => r && !r.processed);
}

/** Every source is read on its own; a failing one is skipped. */
export async function collectMemories() {
  const t = now();
  const items = [];
  const sources = [() => chatMemories(t), () => emotionMemories(t), () => physioMemories(t), shortTermMemories];
  for (const source of sources) {
    try {
      items.push(...(await source()));
    } catch (err) {
      console.warn('[Dream] 记忆来源读取失败，跳过', err);
    }
  }
  return items;
}
