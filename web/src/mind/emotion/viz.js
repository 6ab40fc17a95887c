// The emotion made visible: the HUD capsule, the region neurons it lights every frame
// and the "brain:emotionColor" event that tints the brain surface.
import { emitBrainEvent } from '../../lib/events.js';
import { LOBE_IDS } from '../../scene/brain/lobes.js';
import { DEFAULT_EMOTION, EMOTION_CHANNELS, FRAME_ACTIVATION } from './emotion-data.js';
import { createIndicator, showEmotion } from './hud-indicator.js';

const HUD_RETRY_MS = 1000;
const ACTIVATION_THRESHOLD = 0.05;
// The colour event is sent when the emotion or the intensity moved; a resting emotion sends nothing.
const COLOR_EPSILON = 0.001;

let viz = null;

function attachIndicator(state) {
  const panel = state.doc?.getElementById('hud-panel');
  if (panel) {
    panel.appendChild(state.indicator.root);
    state.hudTimer = null;
    return;
  }
  state.hudTimer = setTimeout(() => attachIndicator(state), HUD_RETRY_MS);
}

function activateRegions(brain, emotion, intensity) {
  const neurons = brain?.neurons;
  if (!neurons?.activate) return;
  const row = FRAME_ACTIVATION[emotion] || FRAME_ACTIVATION[DEFAULT_EMOTION];
  for (let i = 0; i < LOBE_IDS.length; i++) {
    const value = row[LOBE_IDS[i]] * intensity;
    if (Math.abs(value) > ACTIVATION_THRESHOLD) neurons.activate(LOBE_IDS[i], value / 2);
  }
}

function emitColor(state, emotion, intensity) {
  const last = state.lastColor;
  if (last.emotion === emotion && Math.abs(last.intensity - intensity) < COLOR_EPSILON) return;
  last.emotion = emotion;
  last.intensity = intensity;
  const base = EMOTION_CHANNELS[emotion] || EMOTION_CHANNELS[DEFAULT_EMOTION];
  const scale = 0.5 + intensity * 0.5;
  emitBrainEvent('emotionColor', {
    emotion,
    intensity,
    color: {
      r: Math.min(1, base[0] * scale),
      g: Math.min(1, base[1] * scale),
      b: Math.min(1, base[2] * scale),
      intensity,
    },
  });
}

function frame(state) {
  const engine = state.getEngine();
  if (!engine?.esm) return;
  if (engine.enabled) engine.update();
  const emotion = engine.esm.currentEmotion;
  const intensity = engine.esm.emotionIntensity;
  if (engine.enabled) showEmotion(state.indicator, emotion, intensity);
  activateRegions(state.brain, emotion, intensity);
  emitColor(state, emotion, intensity);
}

/**
 * Starts the visualisation once for the page. `engine` is the engine or a function that
 * returns the current one (the brain instance may replace its engine after a cloud sync).
 * Later calls only switch the engine.
 */
export function initEmotionViz(engine, { brain = globalThis.window?.__brain, doc = globalThis.document } = {}) {
  const getEngine = typeof engine === 'function' ? engine : () => engine;
  if (viz) {
    viz.getEngine = getEngine;
    return viz;
  }
  const state = {
    getEngine,
    brain,
    doc,
    indicator: createIndicator(doc),
    lastColor: { emotion: null, intensity: -1 },
    hudTimer: null,
    removeHook: null,
  };
  viz = state;
  attachIndicator(state);
  if (typeof brain?.addFrameHook === 'function') state.removeHook = brain.addFrameHook(() => frame(state));
  state.step = () => frame(state);
  console.log('[EmotionViz] 情绪可视化已初始化');
  return state;
}

/** Removes the capsule and the frame hook (tests and page teardown). */
export function stopEmotionViz() {
  if (!viz) return;
  clearTimeout(viz.hudTimer);
  viz.removeHook?.();
  viz.indicator.root.remove();
  viz = null;
}
