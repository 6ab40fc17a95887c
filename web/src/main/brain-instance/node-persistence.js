// Three small flags that restart mind engines the owner had switched on, published as
// __nodePersistence. Engines are loaded only when their flag asks for them.
import { now } from '../../lib/clock.js';
import { readJSON, removeKey, writeJSON } from '../../lib/storage.js';
import { publishFacade } from '../../lib/facade.js';

export const NODE_KEYS = {
  monologue: 'veltrix_node_monologue',
  survival: 'veltrix_node_survival',
  play: 'veltrix_node_play',
};

// Engine modules that may not be part of this build: each entry is present only when its file is.
const OPTIONAL_ENGINES = import.meta.glob(['../../mind/survival/index.js', '../../mind/play/index.js']);

async function loadOptional(path) {
  const loader = OPTIONAL_ENGINES[path];
  return loader ? loader() : null;
}

/** How each flag restarts its engine: true when it started it. */
const RESTARTERS = {
  async monologue() {
    const mod = await import('../../mind/monologue/index.js');
    if (mod.getMonologueState?.().running) return false;
    return Boolean(mod.startMonologueWithDisplay?.());
  },
  async survival() {
    const mod = await loadOptional('../../mind/survival/index.js');
    if (!mod || mod.isSurvivalRunning?.()) return false;
    return Boolean(mod.startSurvivalMonitor?.());
  },
  async play() {
    const mod = await loadOptional('../../mind/play/index.js');
    if (!mod || mod.getPlayState?.()?.active) return false;
    mod.initPlayEngine?.();
    return Boolean(mod.getPlayState?.()?.active);
  },
};

const RESTORED_LINES = {
  monologue: '[NodePersistence] 内心独白已自动恢复',
  survival: '[NodePersistence] 生存本能已自动恢复',
  play: '[NodePersistence] 玩耍引擎已自动恢复',
};

export function saveNodeState(node, active, extra = {}) {
  const key = NODE_KEYS[node];
  if (!key) return;
  if (active) writeJSON(key, { active: true, savedAt: now(), ...(extra && typeof extra === 'object' ? extra : {}) });
  else removeKey(key);
}

export function getNodeState(node) {
  const key = NODE_KEYS[node];
  if (!key) return null;
  const record = readJSON(key, null);
  return record && typeof record === 'object' ? record : null;
}

export function clearAllNodeStates() {
  for (const key of Object.values(NODE_KEYS)) removeKey(key);
}

/** Restarts every engine whose flag is on; resolves to the names restarted. */
export async function restoreNodeStates() {
  const restarted = [];
  for (const node of Object.keys(NODE_KEYS)) {
    if (getNodeState(node)?.active !== true) continue;
    try {
      if (await RESTARTERS[node]()) {
        console.log(RESTORED_LINES[node]);
        restarted.push(node);
      }
    } catch {
      /* an engine that cannot start stays off */
    }
  }
  return restarted;
}

export const nodePersistence = { saveNodeState, getNodeState, clearAllNodeStates, restoreNodeStates };

/** Publishes __nodePersistence. */
export function installNodePersistence() {
  return publishFacade('__nodePersistence', nodePersistence);
}
