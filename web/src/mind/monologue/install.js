// Wires the inner monologue into the page: the engine starts idle, the toolbar button turns it
// on and off, and the choice is kept as the "monologue" node flag for the next visit.
import { callFacade, getFacade } from '../../lib/facade.js';
import { now } from '../../lib/clock.js';
import { readJSON, removeKey, writeJSON } from '../../lib/storage.js';
import { showToast } from '../../service/error-center/index.js';
import { watchBrainContext } from './brain-context.js';
import { shortThought, writeMonologueLine } from './display.js';
import { getMonologueState, initInnerMonologue, startMonologue, stopMonologue } from './engine.js';

export const NODE_FLAG_KEY = 'veltrix_node_monologue';
export const BUTTON_ID = 'btn-monologue';

function saveNodeFlag(active) {
  if (getFacade('__nodePersistence')) {
    callFacade('__nodePersistence', 'saveNodeState', ['monologue', active]);
    return;
  }
  // Same record the node persistence writes, for a page where it has not started yet.
  if (active) writeJSON(NODE_FLAG_KEY, { active: true, savedAt: now() });
  else removeKey(NODE_FLAG_KEY);
}

function markButton(active, doc = globalThis.document) {
  doc?.getElementById(BUTTON_ID)?.classList.toggle('active', active);
}

/** Starts the loop with an immediate thought and the HUD line; false when already running. */
export function startMonologueWithDisplay({ notify = false } = {}) {
  const started = startMonologue((text) => writeMonologueLine(shortThought(text)), true);
  if (!started) return false;
  markButton(true);
  if (notify) showToast('💭 内心独白已启动', 'info');
  return true;
}

export function stopMonologueWithDisplay({ notify = false } = {}) {
  stopMonologue();
  writeMonologueLine('已停止', '#666');
  markButton(false);
  if (notify) showToast('💭 内心独白已停止', 'info');
}

/** The button's action: start or stop, with notice and node flag. */
export function toggleMonologue() {
  if (getMonologueState().running) {
    stopMonologueWithDisplay({ notify: true });
    saveNodeFlag(false);
    return false;
  }
  if (!startMonologueWithDisplay({ notify: true })) return false;
  saveNodeFlag(true);
  return true;
}

/** Whether the owner left the monologue on at the last visit. */
export function monologueFlagActive() {
  return readJSON(NODE_FLAG_KEY, null)?.active === true;
}

/**
 * Initialises the engine without starting it, follows the page for the local thoughts,
 * wires "btn-monologue" when the page has it, and restarts a monologue left on last time.
 */
export async function installMonologue(config = {}, { wireButton = true } = {}) {
  const stopWatching = watchBrainContext();
  await initInnerMonologue({ autoStart: false, config });
  const button = globalThis.document?.getElementById(BUTTON_ID);
  if (wireButton && button && !button.dataset.monologueWired) {
    button.dataset.monologueWired = '1';
    button.addEventListener('click', toggleMonologue);
    button.removeAttribute('aria-disabled');
  }
  console.log('[Monologue] 💭 内心独白系统已就绪');
  // The owner left it on last time: think again at once.
  if (monologueFlagActive() && startMonologueWithDisplay()) console.log('[Monologue] 💭 内心独白已按上次状态恢复');
  return {
    toggle: toggleMonologue,
    stop() {
      stopWatching();
      button?.removeEventListener('click', toggleMonologue);
      if (button) delete button.dataset.monologueWired;
    },
  };
}
