// The brain behind the sign-in gate: the boot loads the signed-in user's instance (and keeps
// it saving), publishes __brainInstance and __emotionEngine, and from then on follows the
// sign-in: a sign-out saves and drops the brain and returns to the gate, the next user's
// sign-in loads that user's brain.
import { showToast } from '../../service/error-center/index.js';
import { defineEmotionAccessor } from '../../mind/emotion/install.js';
import { BrainInstance, AUTO_SAVE_INTERVAL } from './brain-instance.js';

let current = null;
let loading = null;
let following = false;

export function getBrainInstance() {
  return current;
}

function announceSync(event) {
  const at = new Date(event?.detail?.at ?? Date.now());
  const time = Number.isNaN(at.getTime()) ? '' : at.toLocaleTimeString();
  showToast(`🔄 大脑已从云端同步 (${time})`, 'info');
}

let syncListener = false;
function listenForSyncs() {
  if (syncListener || !globalThis.window) return;
  syncListener = true;
  globalThis.window.addEventListener('brain-synced', announceSync);
}

async function replaceWith(user) {
  const previous = current;
  current = null;
  previous?.destroy();
  const instance = await BrainInstance.load(user.id);
  // A sign-out or another sign-in while this was loading wins.
  if (String(globalThis.window?.__VELTRIX_USER__?.id) !== String(user.id)) {
    instance.destroy();
    return null;
  }
  instance.startAutoSave(AUTO_SAVE_INTERVAL);
  current = instance;
  return instance;
}

/** Step 42: loads the user's brain and starts its auto-save. Throws when that fails. */
export async function loadUserBrain(user) {
  if (!user || user.id == null) throw new Error('没有已登录的用户');
  listenForSyncs();
  loading = replaceWith(user);
  try {
    return await loading;
  } finally {
    loading = null;
  }
}

/** Step 43: the read-only window accessors over the current instance. */
export function publishBrainAccessors() {
  const target = globalThis.window;
  if (!target) return;
  Object.defineProperty(target, '__brainInstance', {
    configurable: true,
    enumerable: false,
    get: () => current,
  });
  defineEmotionAccessor(() => current?.emotion ?? null);
}

/**
 * After the gate: keeps the brain in step with the sign-in.
 * @param {{onAuthChange: Function, onBeforeSignOut: Function, openAuthDialog: Function}} auth
 */
export function followSignIn({ onAuthChange, onBeforeSignOut, openAuthDialog }) {
  if (following) return;
  following = true;
  onBeforeSignOut?.(async () => {
    await loading;
    await current?.flush();
  });
  onAuthChange?.((user) => {
    if (!user) {
      const previous = current;
      current = null;
      previous?.destroy();
      console.log('[BrainInstance] 用户未登录，弹出登录框');
      openAuthDialog?.('login');
      return;
    }
    if (current?.userId === String(user.id)) return;
    loadUserBrain(user).catch((err) => {
      console.error('[BrainInstance] 大脑加载失败:', err);
      showToast('大脑状态加载失败，请刷新页面重试', 'error');
    });
  });
  // Signed out while the first brain was loading: back at the gate.
  if (!globalThis.window?.__VELTRIX_USER__) openAuthDialog?.('login');
}
