// The offline engine. Importing it installs window.__offlineEngine (the queue is read from
// storage at that moment); initOfflineEngine follows the network and warms the runtime cache.
import { publishFacade, getFacade } from '../../lib/facade.js';
import { offlineEngine, setNetworkOnline } from './engine.js';
import { warmRuntimeCache } from './runtime-cache.js';

let started = false;

function nativeNetwork() {
  const bridge = getFacade('__nativeBridge');
  const native = typeof bridge?.isNative === 'function' ? bridge.isNative() : bridge?.isNative;
  return native === true && typeof bridge.network?.addListener === 'function' ? bridge.network : null;
}

/** The lazy start-up step "离线引擎". */
export function initOfflineEngine() {
  if (started) return true;
  started = true;
  const network = nativeNetwork();
  if (network) {
    network.addListener((status) => setNetworkOnline(status?.connected !== false));
    Promise.resolve(network.getStatus?.())
      .then((status) => {
        if (status && typeof status.connected === 'boolean') setNetworkOnline(status.connected);
      })
      .catch(() => undefined);
  } else {
    globalThis.window?.addEventListener('online', () => setNetworkOnline(true));
    globalThis.window?.addEventListener('offline', () => setNetworkOnline(false));
  }
  warmRuntimeCache().catch(() => undefined);
  console.log('[Offline] 📴 离线引擎已启动');
  return true;
}

publishFacade('__offlineEngine', offlineEngine);

export { offlineEngine };
export {
  getSystemOfflineStatus, enableOfflineMode, disableOfflineMode, isNetworkOnline, isOfflineMode, queueSync, syncAll,
  getSyncStatus,
} from './engine.js';
export { drawOfflineStatus } from './status-canvas.js';
export { getCacheStats, warmRuntimeCache } from './runtime-cache.js';
export { startAutoSync, stopAutoSync } from './auto-sync.js';
export { installOfflinePanels, openStatusSheet, openSyncSheet } from './panels.js';
export { SYNC_CATEGORIES } from './categories.js';
