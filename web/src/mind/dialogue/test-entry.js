// Page tests reach the signed-in part of the mind (emotion system and AI panel) through
// this entry, only when the test page defines window.__bootTestHooks before the boot.
// It stands in for the sign-in gate and the brain instance: no sign-in succeeds in desktop
// mode, and a page test should not depend on an account service to reach the panel.
import { createEmotionEngine } from '../emotion/engine.js';
import { defineEmotionAccessor, startEmotionSystem } from '../emotion/install.js';
import { installAiPanel } from './panel.js';

export function exposeTestEntry() {
  const hooks = globalThis.__bootTestHooks;
  if (!hooks || typeof hooks !== 'object') return false;
  hooks.mind = {
    /** A fresh emotion engine as the current one, its visualisation, avatar and memory, and the AI panel. */
    async startSignedInMind() {
      const engine = createEmotionEngine();
      defineEmotionAccessor(() => engine);
      const { memory } = await startEmotionSystem(engine);
      installAiPanel();
      return { restored: memory.restored };
    },
  };
  return true;
}
