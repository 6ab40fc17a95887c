// N3, deep sleep: consolidate the queue and recombine it into narrative dream fragments.
import { now, random } from '../../../lib/clock.js';
import {
  CONSOLIDATION_STRENGTH, DREAM_SCENES, DREAM_TEMPLATES, NAMELESS_THOUGHT,
} from '../dream-data.js';
import { N3_SYSTEM, n3Prompt } from '../prompts.js';
import { askThinkingService, cleanText, isRecord, parseJsonObject, unitNumber } from '../service.js';

async function modelDreams(queue) {
  if (!queue.length) return null;
  try {
    const answer = await askThinkingService(N3_SYSTEM, n3Prompt(queue), { temperature: 0.9, maxTokens: 2048 });
    const parsed = parseJsonObject(answer);
    const list = parsed && Array.isArray(parsed.dreams) ? parsed.dreams.filter(isRecord) : [];
    if (!list.length) return null;
    return list.map((d) => ({
      type: 'deepseek_recombined',
      narrative: cleanText(d.narrative, 400),
      symbols: Array.isArray(d.symbols) ? d.symbols.filter((s) => typeof s === 'string' && s.trim()).map((s) => s.trim().slice(0, 30)).slice(0, 10) : [],
      emotion: cleanText(d.emotion, 30, 'neutral'),
      intensity: unitNumber(d.intensity, 0.5),
      sourceMemories: Array.isArray(d.sourceMemories) ? d.sourceMemories.slice(0, 20) : [],
    }));
  } catch (err) {
    console.warn('[Dream] N3 DeepSeek 创译失败，使用本地规则:', err?.message || err);
    return null;
  }
}

function symbolOf(entry) {
  return String(entry.content ?? '').replace(/[，。！？、\s]/g, '').slice(0, 15);
}

/** Two or three dreams recombined from the queue by fixed scenes and templates. */
export function localDreams(queue) {
  const high = queue.filter((e) => e.importance > 0.7);
  const middle = queue.filter((e) => e.importance > 0.4 && e.importance <= 0.7);
  const count = Math.min(3, Math.max(2, Math.floor(queue.length / 2)));
  const dreams = [];
  for (let d = 0; d < count; d++) {
    const sources = [];
    if (high.length) sources.push(high[d % high.length]);
    if (middle.length) sources.push(middle[(d + 1) % middle.length]);
    const [scene, action, mood] = DREAM_SCENES[d % DREAM_SCENES.length];
    const symbols = sources.map(symbolOf).filter(Boolean);
    const y = symbols.length ? symbols.map((s) => `「${s}」`).join('') : NAMELESS_THOUGHT;
    const narrative = DREAM_TEMPLATES[d % DREAM_TEMPLATES.length]
      .replace('{scene}', scene).replace('{action}', action).replace('{y}', y);
    const intensity = sources.length
      ? sources.reduce((sum, s) => sum + (Number.isFinite(s.importance) ? s.importance : 0.3), 0) / sources.length
      : 0.5;
    dreams.push({
      type: 'local_recombined',
      narrative,
      symbols,
      emotion: sources.some((s) => s.importance > 0.7) ? 'heightened' : mood,
      intensity,
      sourceMemories: sources.map((s) => s.memoryId),
    });
  }
  return dreams;
}

export async function runN3(queue) {
  const start = now();
  console.log('[Dream] 🌌 N3 开始 — 深度梦境·记忆巩固+创意重组');
  const consolidationResults = queue.map((entry) => ({
    ...entry,
    weightChange: entry.importance * CONSOLIDATION_STRENGTH * (0.5 + random()),
    consolidated: true,
  }));
  const fromModel = await modelDreams(queue);
  const creativeDreams = fromModel || localDreams(queue);
  const elapsed = now() - start;
  const summary = `N3深度梦境完成: 巩固${consolidationResults.length}条记忆, 生成${creativeDreams.length}个创意梦境片段, ${fromModel ? 'DeepSeek' : '本地'}创译, 耗时${elapsed}ms`;
  console.log(`[Dream] ${summary}`);
  return {
    queueSize: queue.length,
    consolidated: consolidationResults.length,
    creativeDreams,
    deepseekUsed: Boolean(fromModel),
    consolidationResults,
    summary,
    elapsed,
  };
}
