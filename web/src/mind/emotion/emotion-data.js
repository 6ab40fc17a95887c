// Tables of the emotion engine: the three transmitter pools, the six emotions with their
// PAD prototypes, and the per-frame region weights. Data only.

/** Transmitter pools; levels are fractions. decayRate is per sixtieth of a second. */
export const NT_CONFIG = {
  dopamine: { baseline: 0.5, min: 0.1, max: 1, decayRate: 0.002, releaseAmount: 0.15, sensitivity: 1 },
  serotonin: { baseline: 0.5, min: 0.1, max: 1, decayRate: 0.0015, releaseAmount: 0.12, sensitivity: 1 },
  norepinephrine: { baseline: 0.3, min: 0.05, max: 1, decayRate: 0.003, releaseAmount: 0.2, sensitivity: 1.2 },
};

export const NT_NAMES = ['dopamine', 'serotonin', 'norepinephrine'];

/** Minimum milliseconds between two engine updates. */
export const TICK_INTERVAL = 16;

export const RECENT_RELEASES = 20;
export const MAX_EMOTION_HISTORY = 50;
export const MAX_INTERACTION_LOG = 100;
export const SERIALIZED_LOG = 50;
export const BLEND_FACTOR = 0.3;

/** Limits that setNTConfig clamps each setting to. */
export const NT_SETTING_LIMITS = {
  baseline: [0.01, 2],
  decayRate: [0.0001, 0.05],
  sensitivity: [0.1, 3],
  releaseAmount: [0.01, 0.5],
};

/** The six emotions, in table order (ties in classification keep the earlier row). */
export const EMOTION_TYPES = {
  happy: {
    pad: [0.8, 0.6, 0.7], color: '#ffd700', description: '开心', emoji: '😊',
    regions: { frontal: 0.5, temporal: 0.3, parietal: 0.2 },
  },
  sad: {
    pad: [-0.7, -0.3, -0.4], color: '#5b7db1', description: '悲伤', emoji: '😢',
    regions: { frontal: -0.4, temporal: 0.3, brainstem: -0.2 },
  },
  angry: {
    pad: [-0.5, 0.8, 0.6], color: '#e74c3c', description: '愤怒', emoji: '😠',
    regions: { frontal: 0.7, brainstem: 0.6, motor: 0.4 },
  },
  fearful: {
    pad: [-0.6, 0.7, -0.7], color: '#9b59b6', description: '恐惧', emoji: '😨',
    regions: { amygdala: 0.8, brainstem: 0.7, frontal: -0.5 },
  },
  calm: {
    pad: [0.4, -0.5, 0.2], color: '#2ecc71', description: '平静', emoji: '😌',
    regions: { parietal: 0.4, frontal: 0.3, brainstem: -0.3 },
  },
  surprised: {
    pad: [0.3, 0.7, 0.1], color: '#3498db', description: '惊讶', emoji: '😮',
    regions: { occipital: 0.6, temporal: 0.5, frontal: 0.4 },
  },
};

export const EMOTION_NAMES = Object.keys(EMOTION_TYPES);
export const DEFAULT_EMOTION = 'calm';

/** Region weights for the neurons lit every frame, per emotion. */
export const FRAME_ACTIVATION = {
  happy: { frontal: 0.6, temporal: 0.4, parietal: 0.3, occipital: 0.1, motor: 0.2, cerebellum: 0.2, brainstem: 0.1 },
  sad: { frontal: -0.3, temporal: 0.4, parietal: 0.2, occipital: 0.1, motor: -0.2, cerebellum: 0.1, brainstem: -0.1 },
  angry: { frontal: 0.8, temporal: 0.2, parietal: 0.3, occipital: 0.1, motor: 0.6, cerebellum: 0.3, brainstem: 0.5 },
  fearful: { frontal: -0.4, temporal: 0.5, parietal: 0.2, occipital: 0.3, motor: 0.3, cerebellum: 0.2, brainstem: 0.7 },
  calm: { frontal: 0.3, temporal: 0.2, parietal: 0.5, occipital: 0.3, motor: 0.1, cerebellum: 0.2, brainstem: -0.2 },
  surprised: { frontal: 0.5, temporal: 0.6, parietal: 0.4, occipital: 0.7, motor: 0.2, cerebellum: 0.1, brainstem: 0.3 },
};

/** Colour channels (0..1) for the colour event and the indicator. */
export const EMOTION_CHANNELS = {
  happy: [1, 0.84, 0],
  sad: [0.36, 0.49, 0.69],
  angry: [0.91, 0.3, 0.24],
  fearful: [0.61, 0.35, 0.71],
  calm: [0.18, 0.8, 0.44],
  surprised: [0.2, 0.6, 0.86],
};

/** The table row of an emotion; calm's for a name the table does not know. */
export function emotionRow(name) {
  return EMOTION_TYPES[name] || EMOTION_TYPES[DEFAULT_EMOTION];
}

export const PERSONALITY_TEXT = { positive: '积极乐观', negative: '消极悲观', neutral: '中性平衡' };

export const PROMPT_CLOSING = '请根据你的情绪状态调整表达风格——情绪好时可以更热情活泼，情绪低落时更安静内敛。';
