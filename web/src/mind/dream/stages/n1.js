// N1, light sleep: drop noise, mark what matters.
import { now } from '../../../lib/clock.js';
import { IMPORTANT_PATTERN, NOISE_MIN_LENGTH } from '../dream-data.js';

function isImportant(item, content) {
  if (item.type === 'emotion_event' && Number(item.intensity) > 0.6) return true;
  if (IMPORTANT_PATTERN.test(content)) return true;
  return item.type === 'interaction' && item.role === 'user';
}

/** Marks items in place (`important`, `importance`) and reports the counts. */
export function runN1(items) {
  const start = now();
  console.log('[Dream] 🌙 N1 开始 — 降频+短期记忆整理');
  const noiseItems = [];
  const importantItems = [];
  for (const item of items) {
    const content = typeof item.content === 'string' ? item.content : '';
    if (content.length < NOISE_MIN_LENGTH) {
      noiseItems.push({ id: item.id, type: item.type, content });
      continue;
    }
    item.important = isImportant(item, content);
    item.importance = item.important ? 0.8 : 0.3;
    if (item.important) importantItems.push(item);
  }
  const total = items.length;
  const noise = noiseItems.length;
  const elapsed = now() - start;
  const result = {
    total,
    noise,
    retained: total - noise,
    important: importantItems.length,
    noiseItems,
    importantItems,
    elapsed,
    summary: `N1整理完成: 总计${total}条, 丢弃噪声${noise}条, 保留${total - noise}条(其中重要${importantItems.length}条), 耗时${elapsed}ms`,
  };
  console.log(`[Dream] ${result.summary}`);
  return result;
}
