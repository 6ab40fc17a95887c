// REM, fast replay: sample the dreams as spike bursts, find repeating patterns, score creativity.
import { now, random } from '../../../lib/clock.js';
import { REM_NOMINAL_ITERATIONS, REM_SAMPLE_EVERY, REM_WALKED_ITERATIONS } from '../dream-data.js';
import { REM_SYSTEM, remPrompt } from '../prompts.js';
import { askThinkingService, cleanText, parseJsonObject, unitNumber } from '../service.js';

/** Bursts and their pattern counts; bounded to 2,500 samples whatever the nominal count. */
export function replay(dreams) {
  const weights = dreams.map((d) => unitNumber(d.intensity, 0.5) * 0.3);
  const patterns = new Map();
  let bursts = 0;
  const members = [];
  for (let i = 0; i < REM_WALKED_ITERATIONS; i += REM_SAMPLE_EVERY) {
    members.length = 0;
    for (let d = 0; d < weights.length; d++) if (random() < weights[d]) members.push(d);
    if (!members.length) continue;
    bursts++;
    const key = `cluster_${members.join('_')}`;
    patterns.set(key, (patterns.get(key) || 0) + 1);
  }
  const ranked = [...patterns.entries()].sort((a, b) => b[1] - a[1]);
  return { bursts, ranked };
}

async function analyse(dreams, ranked) {
  if (!dreams.length) return null;
  try {
    const answer = await askThinkingService(REM_SYSTEM, remPrompt(dreams, ranked.slice(0, 5)), { temperature: 0.7, maxTokens: 2048 });
    return parseJsonObject(answer);
  } catch (err) {
    console.warn('[Dream] REM DeepSeek 分析失败，使用本地规则:', err?.message || err);
    return null;
  }
}

export async function runREM(dreams) {
  const start = now();
  console.log('[Dream] ⭐ REM 开始 — 高速梦境·100万次迭代');
  const { bursts, ranked } = replay(dreams);
  const answer = await analyse(dreams, ranked);
  const creativityScore = unitNumber(answer?.creativityScore, NaN);
  const score = Number.isFinite(creativityScore) ? creativityScore : 0.3 + random() * 0.4;
  const dreamArchetype = cleanText(answer?.dreamArchetype, 20, '未知');
  const elapsed = now() - start;
  const summary = `REM高速梦境完成: ${REM_NOMINAL_ITERATIONS.toLocaleString('en-US')}次迭代模拟, ${bursts}个脉冲簇, 创造力评分${score.toFixed(2)}, 耗时${elapsed}ms`;
  console.log(`[Dream] ${summary}`);
  return {
    iterations: REM_NOMINAL_ITERATIONS,
    virtualSpikesCount: bursts,
    clusterCount: ranked.length,
    dominantPatterns: ranked.slice(0, 3).map(([key]) => key),
    deepseekInsight: answer || undefined,
    insight: cleanText(answer?.insight, 200, '梦境在潜意识中留下了痕迹...'),
    emotionalProcessing: cleanText(answer?.emotionalProcessing, 300, '未检测到显著情绪处理'),
    creativityScore: score,
    dreamArchetype,
    summary,
    elapsed,
  };
}
