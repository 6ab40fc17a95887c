// What each kind of interaction does to the chemistry: releases per pool (with the
// source they are logged under), the tally it counts toward and an emotion it sets at once.
// Kinds not listed here (survival_threat, play_reward, serendipity, apple_watch_fusion …)
// are only counted.

export const INTERACTIONS = {
  ai_response_good: { source: 'ai', releases: { dopamine: 0.1, serotonin: 0.05 }, tally: 'positive' },
  ai_response_bad: { source: 'ai', releases: { dopamine: -0.08, serotonin: -0.05 }, tally: 'negative' },
  ai_response_helpful: { source: 'ai', releases: { dopamine: 0.15, serotonin: 0.08 }, tally: 'positive' },
  ai_error: { source: 'ai', releases: { norepinephrine: 0.12, dopamine: -0.1 } },
  user_happy: { source: 'camera', releases: { dopamine: 0.12, serotonin: 0.08 }, emotion: 'happy' },
  user_sad: { source: 'camera', releases: { serotonin: -0.1, norepinephrine: 0.08 }, emotion: 'sad' },
  user_angry: { source: 'camera', releases: { norepinephrine: 0.15, serotonin: -0.08 }, emotion: 'fearful' },
  user_neutral: { source: 'camera', releases: { dopamine: 0.02 }, emotion: 'calm' },
  // A surprised face (reached through processFaceState).
  user_surprised: { source: 'camera', releases: { norepinephrine: 0.15 }, emotion: 'surprised' },
  user_greeting: { source: 'user', releases: { dopamine: 0.08, serotonin: 0.05 } },
  user_positive_feedback: { source: 'user', releases: { dopamine: 0.2, serotonin: 0.15 }, tally: 'positive' },
  user_negative_feedback: {
    source: 'user', releases: { dopamine: -0.15, serotonin: -0.1, norepinephrine: 0.1 }, tally: 'negative',
  },
  system_boot: { source: 'system', releases: { norepinephrine: 0.1 } },
  system_idle: { source: 'system', releases: { dopamine: -0.05, norepinephrine: -0.08 } },
};

export const NEGATIVE_FEEDBACK_CONTEXT = '用户负面反馈';
export const NEGATIVE_FEEDBACK_SEVERITY = 0.6;

function eegValue(data) {
  const v = Number(data?.value ?? 50);
  return Number.isFinite(v) ? v : 50;
}

/** Releases of the EEG kinds, which scale with the reported value (0..100, 50 neutral). */
export function eegReleases(type, data) {
  const value = eegValue(data);
  if (type === 'eeg_focused') {
    const releases = { dopamine: ((value - 50) / 50) * 0.15 };
    if (value > 70) releases.norepinephrine = 0.04;
    return releases;
  }
  if (type === 'eeg_calm') return { serotonin: ((value - 50) / 50) * 0.12 };
  return null;
}

/** Face expression words to interaction kinds. */
const FACE_KINDS = [
  [['happy', 'joy', '微笑'], 'user_happy'],
  [['sad', '悲伤'], 'user_sad'],
  [['angry', 'anger', '愤怒'], 'user_angry'],
  [['surprise', '惊讶'], 'user_surprised'],
];

/** The interaction a face state maps to, or null when no face was detected. */
export function faceInteraction(face) {
  if (!face || typeof face !== 'object' || face.detected === false) return null;
  const dominant = face.emotion?.dominant ?? face.expression?.dominant ?? 'neutral';
  const word = String(dominant).toLowerCase();
  for (const [words, kind] of FACE_KINDS) if (words.includes(word)) return kind;
  return 'user_neutral';
}
