// The unified brain state: the on-demand snapshot, its prompt line and the brain-state store.
export { serializeUBS, deserializeUBS } from './snapshot.js';
export { formatUBSForPrompt } from './prompt-line.js';
export { initBrainStateStore, loadBrainState, saveBrainState } from './store.js';
