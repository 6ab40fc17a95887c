// The emotion the brain thinks in, and the tone that follows from it.
import { callFacade } from '../../lib/facade.js';
import { DEFAULT_EMOTION, TONES } from './monologue-data.js';

export function emotionSummary() {
  const summary = callFacade('__emotionEngine', 'getPersonalitySummary', [], null);
  const e = summary && typeof summary === 'object' ? summary.emotion : null;
  if (!e || typeof e !== 'object') return { ...DEFAULT_EMOTION };
  const intensity = Number(e.intensity);
  return {
    emotion: typeof e.name === 'string' && e.name ? e.name : DEFAULT_EMOTION.emotion,
    label: typeof e.label === 'string' && e.label ? e.label : DEFAULT_EMOTION.label,
    emoji: typeof e.emoji === 'string' && e.emoji ? e.emoji : DEFAULT_EMOTION.emoji,
    intensity: Number.isFinite(intensity) ? Math.min(100, Math.max(0, intensity)) : DEFAULT_EMOTION.intensity,
  };
}

/** Temperature and answer limit by intensity. */
export function generationOptions(intensity) {
  if (intensity > 70) return { temperature: 0.95, maxTokens: 640 };
  if (intensity > 40) return { temperature: 0.85, maxTokens: 512 };
  return { temperature: 0.75, maxTokens: 384 };
}

/** The tone text, or null when no tone section is written. */
export function toneText(name, intensity) {
  const tones = TONES[name];
  if (intensity > 65) return (tones || TONES.calm)[0];
  if (intensity > 35) return tones ? tones[1] : null;
  return `${(tones || TONES.calm)[1]} 但情绪并不强烈。`;
}

/** "情感轨迹（近n次）：…。趋势：…。" from at least two entries, else null. */
export function trajectoryLine(trajectory) {
  if (trajectory.length < 2) return null;
  const last = trajectory.slice(-3);
  const first = last[0];
  const end = last[last.length - 1];
  let trend = '稳定';
  if (end.intensity - first.intensity > 15) trend = '上升中';
  else if (first.intensity - end.intensity > 15) trend = '下降中';
  if (first.emotion !== end.emotion) trend += '，情绪在转变';
  const list = last.map((t) => `${t.emoji}${t.label}(${t.intensity}%)`).join(' → ');
  return `情感轨迹（近${last.length}次）：${list}。趋势：${trend}。`;
}
