// The per-user brain instance, its session behind the sign-in gate, the engine restart
// flags (published as __nodePersistence when this module loads) and the visit counter.
import { installNodePersistence } from './node-persistence.js';

export { BrainInstance, AUTO_SAVE_INTERVAL, OWN_SAVE_WINDOW_MS, HISTORY_LIMIT } from './brain-instance.js';
export { setTwinFactory } from './twin-factory.js';
export { saveNodeState, getNodeState, clearAllNodeStates, restoreNodeStates, nodePersistence } from './node-persistence.js';
export { countVisit } from './visits.js';
export { loadUserBrain, publishBrainAccessors, followSignIn, getBrainInstance } from './brain-session.js';

installNodePersistence();
