// N2, evaluation: the important memories are weighed (by the model when it answers) and queued.
import { now } from '../../../lib/clock.js';
import { saveDreamSummary } from '../../circadian/morning-report.js';
import { dreamDb, MEMORY_STORE, QUEUE_STORE } from '../db.js';
import { N2_SYSTEM, n2Prompt } from '../prompts.js';
import { askThinkingService, cleanText, isRecord, parseJsonObject, unitNumber } from '../service.js';

async function evaluate(items) {
  if (!items.length) return null;
  try {
    const answer = await askThinkingService(N2_SYSTEM, n2Prompt(items), { temperature: 0.6, maxTokens: 1024 });
    return parseJsonObject(answer);
  } catch (err) {
    console.warn('[Dream] DeepSeek 评估失败，使用本地规则:', err?.message || err);
    return null;
  }
}

export async function runN2(items, cycle) {
  const start = now();
  console.log('[Dream] 🌙 N2 开始 — DeepSeek 评估记忆');
  const parsed = await evaluate(items);
  const evaluations = parsed && Array.isArray(parsed.evaluations) ? parsed.evaluations.filter(isRecord) : null;

  const dreamQueue = [];
  const evalResults = [];
  for (const item of items) {
    const content = String(item.content ?? '');
    let importance = 0.8;
    let dreamContent = '';
    const head = content.slice(0, 20);
    const match = evaluations?.find((e) => typeof e.content === 'string' && e.content.includes(head));
    if (match) {
      importance = unitNumber(match.importance, 0.7);
      dreamContent = cleanText(match.dreamContent, 200);
      evalResults.push(match);
    }
    dreamQueue.push({ memoryId: item.id, type: item.type, content, importance, dreamContent });
    await dreamDb.put(MEMORY_STORE, {
      ...item,
      important: true,
      processed: true,
      dreamContent,
      consolidatedAt: now(),
      dreamCycle: cycle,
    });
    await dreamDb.put(QUEUE_STORE, {
      memoryId: item.id,
      memoryType: item.type,
      originalContent: content,
      queuedAt: now(),
      dreamCycle: cycle,
      importance: Number.isFinite(item.importance) ? item.importance : 0.5,
      stage: 'N2',
    });
  }

  const summary = cleanText(parsed?.dreamSummary, 300)
    || `N2评估完成: 处理了${items.length}条重要记忆, 加入梦境队列(${dreamQueue.length}条)`;
  saveDreamSummary(summary);
  const elapsed = now() - start;
  console.log(`[Dream] ${summary} (耗时${elapsed}ms)`);
  return {
    importantCount: items.length,
    queueCount: dreamQueue.length,
    deepseekResult: evaluations != null,
    summary,
    elapsed,
    dreamQueue,
    evalResults,
  };
}
