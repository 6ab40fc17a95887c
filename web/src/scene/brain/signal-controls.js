// Page wiring of the signal display: the system runs in the scene's own updates and the
// "btn-signal" toolbar button starts or stops the demo.

import { createSignalSystem } from './signals.js';
import { addSceneUpdater } from '../core/render-loop.js';

const LABEL_IDLE = '⚡ 信号';
const LABEL_RUNNING = '⚡ 演示中';

function showDemoState(button, running) {
  if (!button) return;
  button.textContent = running ? LABEL_RUNNING : LABEL_IDLE;
  button.classList.toggle('active', running);
}

/** Creates the signal system on the facade's scene (brain.signals) and wires the button. */
export function installSignalSystem(brain, doc = globalThis.document) {
  if (!brain?.scene || brain.config?.signal?.enabled === false) return null;
  const system = createSignalSystem(brain.scene, brain.config);
  brain.signals = system;
  addSceneUpdater((t, dt) => system.update(t, dt));
  const button = doc?.getElementById('btn-signal');
  if (button) {
    button.addEventListener('click', () => showDemoState(button, system.toggleDemo()));
    showDemoState(button, false);
  }
  if (brain.config?.signal?.autoDemo) showDemoState(button, system.startDemo());
  return system;
}
