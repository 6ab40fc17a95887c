// The emotion engine: transmitter pools, the PAD state machine that follows them, and the
// interactions through which every outside influence arrives. One engine per brain instance.
import { now } from '../../lib/clock.js';
import { emitBrainEvent } from '../../lib/events.js';
import {
  EMOTION_TYPES, MAX_INTERACTION_LOG, NT_NAMES, NT_SETTING_LIMITS, TICK_INTERVAL, emotionRow,
} from './emotion-data.js';
import {
  INTERACTIONS, NEGATIVE_FEEDBACK_CONTEXT, NEGATIVE_FEEDBACK_SEVERITY, eegReleases, faceInteraction,
} from './interactions.js';
import { NeurotransmitterSystem } from './neurotransmitters.js';
import { EmotionStateMachine } from './state-machine.js';
import { createLongTermMemory, personalityOf, personalitySummary, promptFragment } from './personality.js';
import { restoreEngine, serializeEngine } from './persistence.js';
import { LOBE_IDS } from '../../scene/brain/lobes.js';

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));

export class EmotionEngine {
  constructor() {
    this.nt = new NeurotransmitterSystem();
    this.esm = new EmotionStateMachine();
    this.enabled = true;
    this.lastUpdate = now();
    this.interactionLog = [];
    this.longTermMemory = createLongTermMemory();
  }

  /** Advances chemistry and state when at least 16 ms passed; true when it did. */
  update(time = now()) {
    if (!this.enabled) return false;
    const elapsed = time - this.lastUpdate;
    if (!(elapsed >= TICK_INTERVAL)) return false;
    this.lastUpdate = time;
    this.nt.update(elapsed);
    this.esm.updateFromPAD(this.nt.toPAD(), 'neurotransmitter');
    return true;
  }

  handleInteraction(type, data = {}) {
    if (!this.enabled) return false;
    const kind = INTERACTIONS[type];
    const releases = kind ? kind.releases : eegReleases(type, data);
    const source = kind ? kind.source : 'eeg';
    if (releases) for (const pool of Object.keys(releases)) this.nt.release(pool, releases[pool], source);
    const memory = this.longTermMemory;
    if (kind?.tally === 'positive') memory.positiveInteractions++;
    if (kind?.tally === 'negative') memory.negativeInteractions++;
    if (kind?.emotion) this.esm.setEmotion(kind.emotion, 'empathy');
    if (type === 'user_negative_feedback') {
      emitBrainEvent('emotionNegativeFeedback', {
        context: data?.context || NEGATIVE_FEEDBACK_CONTEXT,
        severity: NEGATIVE_FEEDBACK_SEVERITY,
      });
    }
    memory.totalInteractions++;
    memory.dominantPersonality = personalityOf(memory);
    this.interactionLog.push({ type: String(type), time: now(), emotion: this.esm.currentEmotion, pad: this.nt.toPAD() });
    if (this.interactionLog.length > MAX_INTERACTION_LOG) this.interactionLog.shift();
    return true;
  }

  /** A camera face state becomes the matching user_* interaction; no face, no change. */
  processFaceState(face) {
    const kind = faceInteraction(face);
    return kind ? this.handleInteraction(kind, { face }) : false;
  }

  /** Sets an emotion directly (survival fear and the like); the chemistry pulls it back later. */
  setEmotion(emotion, source = 'external') {
    return this.enabled ? this.esm.setEmotion(emotion, source) : false;
  }

  /** Releases into one pool from outside the interaction table. */
  releaseNeurotransmitter(pool, amount, source = 'external') {
    return this.enabled ? this.nt.release(pool, amount, source) : false;
  }

  /** The last emotion changes, oldest first, with `timestamp` for readers that expect it. */
  getEmotionHistory(count = 10) {
    if (!(count > 0)) return [];
    return this.esm.emotionHistory.slice(-count).map((h) => ({ ...h, pad: [...h.pad], timestamp: h.time }));
  }

  getPersonalitySummary() {
    return personalitySummary(this);
  }

  getSystemPromptFragment() {
    return promptFragment(this);
  }

  /** Activity −1..1 of the seven lobes from the current emotion and the pools. */
  getRegionActivityMap() {
    const map = {};
    for (const id of LOBE_IDS) map[id] = 0;
    const row = emotionRow(this.esm.currentEmotion);
    for (const [region, weight] of Object.entries(row.regions)) {
      if (region in map) map[region] += weight * this.esm.emotionIntensity;
    }
    const levels = this.nt.getAllLevels();
    map.frontal += 0.1 * levels.dopamine;
    map.brainstem += 0.15 * levels.norepinephrine;
    map.parietal += 0.05 * levels.serotonin;
    for (const id of LOBE_IDS) map[id] = clamp(map[id], -1, 1);
    return map;
  }

  getEmotionColor() {
    return emotionRow(this.esm.currentEmotion).color;
  }

  getState() {
    return {
      enabled: this.enabled,
      currentEmotion: this.esm.getCurrentEmotion(),
      ntLevels: this.nt.getAllLevels(),
      pad: this.nt.toPAD(),
      personality: this.longTermMemory.dominantPersonality,
      interactionCount: this.longTermMemory.totalInteractions,
      regionActivity: this.getRegionActivityMap(),
    };
  }

  getNTConfig() {
    const out = {};
    for (const name of NT_NAMES) out[name] = { ...this.nt.pools[name].config };
    return out;
  }

  /** Partial settings per pool, each clamped to its allowed range. */
  setNTConfig(settings) {
    if (!settings || typeof settings !== 'object') return;
    for (const name of NT_NAMES) {
      const given = settings[name];
      if (!given || typeof given !== 'object') continue;
      const config = this.nt.pools[name].config;
      for (const [key, [lo, hi]] of Object.entries(NT_SETTING_LIMITS)) {
        const v = Number(given[key]);
        if (given[key] !== undefined && Number.isFinite(v)) config[key] = clamp(v, lo, hi);
      }
    }
  }

  serialize() {
    return serializeEngine(this);
  }

  restoreFrom(state) {
    return restoreEngine(this, state);
  }
}

export function createEmotionEngine() {
  return new EmotionEngine();
}

export { EMOTION_TYPES };
