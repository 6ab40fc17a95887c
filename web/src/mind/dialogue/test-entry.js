// Page tests reach the signed-in part of the mind (emotion system and AI panel) through
// this entry, only when the test page defines window.__bootTestHooks before the boot.
// It stands in for the sign-in gate and the brain instance, which page tests cannot pass
// without the accounts module.
import { installAiPanel } from './panel.js';

export function exposeTestEntry() {
  const hooks = globalThis.__bootTestHooks;
  if (!hooks || typeof hooks !== 'object') return false;
  hooks.mind = {
    /** A fresh emotion engine as the current one, its visualisation, avatar and memory, and the AI panel. */
    async startSignedInMind() {
      const [{ createEmotionEngine }, install] = await Promise.all([
        import('../emotion/engine.js'),
        import('../emotion/install.js'),
      ]);
      const engine = createEmotionEngine();
      install.defineEmotionAccessor(() => engine);
      const { memory } = await install.startEmotionSystem(engine);
      installAiPanel();
      return { restored: memory.restored };
    },
  };
  return true;
}
