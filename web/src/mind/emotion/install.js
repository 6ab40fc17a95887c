// The emotion system's wiring behind the sign-in gate, as the boot calls it: the read-only
// window accessor, the visualisation, the avatar and the brain-state store.
import { initBrainStateStore, restoreLogLine } from '../ubs/store.js';
import { createEmotionAvatar } from './avatar.js';
import { initEmotionViz } from './viz.js';

/**
 * Defines window.__emotionEngine as a read-only accessor over `getEngine` (typically the
 * loaded brain instance's engine); it yields null while there is none.
 */
export function defineEmotionAccessor(getEngine) {
  const target = globalThis.window;
  if (!target) return false;
  Object.defineProperty(target, '__emotionEngine', {
    configurable: true,
    enumerable: false,
    get() {
      try {
        return getEngine() ?? null;
      } catch {
        return null;
      }
    },
  });
  return true;
}

/** Visualisation for the current engine (the accessor's, else `engine`). */
export function startEmotionViz(engine, { brain = globalThis.window?.__brain } = {}) {
  initEmotionViz(() => globalThis.window?.__emotionEngine || engine, { brain });
  console.log('[Phase B] 情感人格系统已启动');
}

export function startEmotionAvatar({ brain = globalThis.window?.__brain } = {}) {
  const avatar = createEmotionAvatar({ brain });
  console.log('[P4-3] 3D 虚拟形象已激活');
  return avatar;
}

/** Restores the engine from the brain-state store and keeps saving it every 30 s. */
export async function startEmotionMemory(engine, { autoSaveInterval = 30000, notAfter = null } = {}) {
  const result = await initBrainStateStore(engine, { autoSaveInterval, notAfter });
  console.log(restoreLogLine(result));
  return result;
}

/**
 * The whole emotion step for a signed-in user, in order: visualisation, avatar, memory.
 * (Wearable fusion, health analysis and the self-stream of the same step belong to their
 * own modules and go between the visualisation and the avatar.)
 */
export async function startEmotionSystem(engine, { brain = globalThis.window?.__brain, autoSaveInterval = 30000, notAfter = null } = {}) {
  startEmotionViz(engine, { brain });
  const avatar = startEmotionAvatar({ brain });
  const memory = await startEmotionMemory(engine, { autoSaveInterval, notAfter });
  return { avatar, memory };
}
