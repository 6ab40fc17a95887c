// The engine's long-term tally and what other engines read from it: the personality
// tendency, the summary record and the prompt fragment written into every dialogue.
import { PERSONALITY_TEXT, PROMPT_CLOSING, emotionRow } from './emotion-data.js';

export const PERSONALITY_MIN_INTERACTIONS = 5;

export function createLongTermMemory() {
  return {
    positiveInteractions: 0,
    negativeInteractions: 0,
    totalInteractions: 0,
    dominantPersonality: 'neutral',
    favoriteTopic: '',
  };
}

/**
 * The tendency from the tally: from five interactions on, more than 70 % positive ones is
 * "positive", less than 30 % "negative". Interactions that were neither positive nor negative
 * say nothing about the tendency, so a tally without any rated one stays "neutral".
 */
export function personalityOf(memory) {
  if (memory.totalInteractions < PERSONALITY_MIN_INTERACTIONS) return memory.dominantPersonality;
  const rated = memory.positiveInteractions + memory.negativeInteractions;
  if (rated === 0) return 'neutral';
  const ratio = memory.positiveInteractions / rated;
  if (ratio > 0.7) return 'positive';
  if (ratio < 0.3) return 'negative';
  return 'neutral';
}

const percent = (level) => Math.round(level * 100);
const round2 = (v) => Math.round(v * 100) / 100;

function moodOf(intensity) {
  if (intensity > 0.6) return '浓烈';
  if (intensity > 0.3) return '温和';
  return '平淡';
}

/** The summary record; `engine` offers esm, nt and longTermMemory. */
export function personalitySummary(engine) {
  const esm = engine.esm;
  const row = emotionRow(esm.currentEmotion);
  const levels = engine.nt.getAllLevels();
  const memory = engine.longTermMemory;
  const pad = esm.currentPAD;
  return {
    emotion: {
      name: esm.currentEmotion,
      label: row.description,
      emoji: row.emoji,
      intensity: Math.round(esm.emotionIntensity * 100),
      pad: pad.map(round2),
    },
    neurotransmitters: {
      dopamine: percent(levels.dopamine),
      serotonin: percent(levels.serotonin),
      norepinephrine: percent(levels.norepinephrine),
    },
    personality: memory.dominantPersonality,
    // The same tendency and tally under the names the other engines read.
    dominantPersonality: memory.dominantPersonality,
    positiveInteractions: memory.positiveInteractions,
    negativeInteractions: memory.negativeInteractions,
    // Pleasure and arousal of the felt state on a 0..1 scale.
    valence: round2((pad[0] + 1) / 2),
    arousal: round2((pad[1] + 1) / 2),
    interactions: memory.totalInteractions,
    mood: moodOf(esm.emotionIntensity),
  };
}

/** The "[当前情感状态]" block, one statement per line. */
export function promptFragment(engine) {
  const s = personalitySummary(engine);
  const nt = s.neurotransmitters;
  return [
    '[当前情感状态]',
    `- 情绪：${s.emotion.emoji} ${s.emotion.label}（强度${s.emotion.intensity}%）`,
    `- 神经递质：多巴胺${nt.dopamine}% / 血清素${nt.serotonin}% / 去甲肾上腺素${nt.norepinephrine}%`,
    `- 人格倾向：${PERSONALITY_TEXT[s.personality] || PERSONALITY_TEXT.neutral}`,
    `- 交互经验：${s.interactions}次对话`,
    PROMPT_CLOSING,
  ].join('\n');
}
