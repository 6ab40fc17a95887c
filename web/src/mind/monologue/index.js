// The inner monologue: thoughts on a rhythm, stored, shown and announced.
export {
  initInnerMonologue, generateMonologue, startMonologue, stopMonologue, setMonologueInterval,
  getMonologueState, getLastMonologueSnippet, getMonologueHistory, clearMonologueHistory,
  getEmotionTrajectory, getSelfModel,
} from './engine.js';
export {
  installMonologue, toggleMonologue, startMonologueWithDisplay, stopMonologueWithDisplay, monologueFlagActive,
} from './install.js';
