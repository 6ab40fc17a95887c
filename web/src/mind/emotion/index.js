// The emotion engine and its visualisation.
export { EmotionEngine, createEmotionEngine } from './engine.js';
export { EMOTION_TYPES, NT_CONFIG, TICK_INTERVAL } from './emotion-data.js';
export { NeurotransmitterSystem } from './neurotransmitters.js';
export { EmotionStateMachine } from './state-machine.js';
export { initEmotionViz } from './viz.js';
export { createEmotionAvatar } from './avatar.js';
export {
  defineEmotionAccessor, startEmotionAvatar, startEmotionMemory, startEmotionSystem, startEmotionViz,
} from './install.js';
