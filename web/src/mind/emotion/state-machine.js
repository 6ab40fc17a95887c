// Follows a point in pleasure-arousal-dominance space smoothly and names the nearest of
// the six emotions, with an intensity and a short history of changes.
import { now } from '../../lib/clock.js';
import {
  BLEND_FACTOR, DEFAULT_EMOTION, EMOTION_NAMES, EMOTION_TYPES, MAX_EMOTION_HISTORY, emotionRow,
} from './emotion-data.js';

const SQRT3 = Math.sqrt(3);

function distanceSq(a, b) {
  const d0 = a[0] - b[0];
  const d1 = a[1] - b[1];
  const d2 = a[2] - b[2];
  return d0 * d0 + d1 * d1 + d2 * d2;
}

/** Intensity of a PAD point: its length over √3, clamped to 0.1..1. */
export function padIntensity(pad) {
  const length = Math.sqrt(pad[0] * pad[0] + pad[1] * pad[1] + pad[2] * pad[2]);
  return Math.min(1, Math.max(0.1, length / SQRT3));
}

export class EmotionStateMachine {
  constructor() {
    this.currentEmotion = DEFAULT_EMOTION;
    this.emotionIntensity = 0.5;
    this.currentPAD = [0, 0, 0];
    this.blendFactor = BLEND_FACTOR;
    this.emotionHistory = [];
    this.maxHistory = MAX_EMOTION_HISTORY;
    this.lastChangeTime = now();
    this.emotionDuration = 0;
  }

  /** The emotion whose prototype is nearest; ties keep the earlier row. */
  classifyEmotion(pad) {
    let best = DEFAULT_EMOTION;
    let bestDistance = Infinity;
    for (const name of EMOTION_NAMES) {
      const d = distanceSq(pad, EMOTION_TYPES[name].pad);
      if (d < bestDistance) {
        bestDistance = d;
        best = name;
      }
    }
    return best;
  }

  /** Blends 30 % toward the target PAD and re-classifies. */
  updateFromPAD(target, source = 'neurotransmitter') {
    const k = this.blendFactor;
    for (let i = 0; i < 3; i++) this.currentPAD[i] += (target[i] - this.currentPAD[i]) * k;
    const emotion = this.classifyEmotion(this.currentPAD);
    this.emotionIntensity = padIntensity(this.currentPAD);
    this.emotionDuration++;
    if (emotion !== this.currentEmotion) this._change(emotion, source);
    return this.currentEmotion;
  }

  /** Jumps to a known emotion's prototype at intensity 0.8; later updates blend back. */
  setEmotion(emotion, source = 'manual') {
    const row = EMOTION_TYPES[emotion];
    if (!row) return false;
    this.currentPAD = [...row.pad];
    this.emotionIntensity = 0.8;
    this._change(emotion, source);
    return true;
  }

  _change(emotion, source) {
    this.currentEmotion = emotion;
    this.lastChangeTime = now();
    this.emotionDuration = 1;
    this.emotionHistory.push({
      emotion,
      pad: [...this.currentPAD],
      intensity: this.emotionIntensity,
      time: this.lastChangeTime,
      source,
    });
    if (this.emotionHistory.length > this.maxHistory) {
      this.emotionHistory.splice(0, this.emotionHistory.length - this.maxHistory);
    }
  }

  getCurrentEmotion() {
    return {
      emotion: this.currentEmotion,
      intensity: this.emotionIntensity,
      pad: [...this.currentPAD],
      config: emotionRow(this.currentEmotion),
      duration: this.emotionDuration,
      changedAgo: now() - this.lastChangeTime,
    };
  }

  /** "😌 平静(轻微)". */
  getStateText() {
    const row = emotionRow(this.currentEmotion);
    const i = this.emotionIntensity;
    const level = i > 0.7 ? '强烈' : i > 0.4 ? '中等' : '轻微';
    return `${row.emoji} ${row.description}(${level})`;
  }

  /** The last changes as "😊开心 → 😌平静", or empty text without history. */
  getHistorySummary(count = 5) {
    if (!(count > 0)) return '';
    return this.emotionHistory
      .slice(-count)
      .map((h) => {
        const row = emotionRow(h.emotion);
        return `${row.emoji}${row.description}`;
      })
      .join(' → ');
  }
}
