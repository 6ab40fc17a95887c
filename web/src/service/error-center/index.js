// The error centre: the first thing the main page starts. Everything else imports its
// notices and safe wrappers from here.
import { injectStyles } from './styles.js';
import { installGlobalHandlers } from './global-handlers.js';
import { installNetworkMonitor, installNetworkOverlayHooks } from './network.js';
import { ensureToastContainer, setNoticesEnabled, showToast } from './notices.js';
import { ensurePanel, setPanelEnabled, toggleErrorPanel } from './panel.js';
import { installWebglHooks } from './webgl.js';
import { startTelemetry } from './telemetry.js';
import { logError, recordError } from './log.js';
import { withRetry } from './retry.js';
import { safeAsync, safeImport, safeSync } from './safe.js';
import { fetchWithRetry } from './fetch-retry.js';

let initialised = false;

/**
 * Installs the handlers, the notice stack, the panel, the overlays' hooks and telemetry, once.
 * @param {{toast?: boolean, networkMonitor?: boolean, errorPanel?: boolean}} [options]
 */
export function initErrorHandler({ toast = true, networkMonitor = true, errorPanel = true } = {}) {
  if (initialised) return true;
  initialised = true;
  try {
    injectStyles();
    installGlobalHandlers();
    if (networkMonitor) installNetworkMonitor();
    setNoticesEnabled(toast);
    if (toast) ensureToastContainer();
    setPanelEnabled(errorPanel);
    if (errorPanel) ensurePanel();
    installNetworkOverlayHooks();
    installWebglHooks();
    startTelemetry();
    console.log('[ErrorHandler] ✅ 全局错误处理系统已启动 (v2 + 遥测)');
  } catch (err) {
    console.warn('[ErrorHandler] 启动不完整', err);
  }
  return true;
}

export {
  recordError,
  logError,
  showToast,
  toggleErrorPanel,
  withRetry,
  safeAsync,
  safeSync,
  safeImport,
  fetchWithRetry,
};
