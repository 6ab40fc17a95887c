// Network monitor: the offline flag, notices and events on going on- or offline,
// and the degrade overlay shown while the network is lost.
import { emitBrainEvent } from '../../lib/events.js';
import { setTimer } from '../../lib/clock.js';
import { DEGRADE_RETRY_CLOSE_MS } from './constants.js';
import { showToast } from './notices.js';
import { removeOverlay, showOverlay } from './overlay.js';

export const DEGRADE_OVERLAY_ID = 'degrade-overlay';

let offline = false;

/** What the monitor last saw; telemetry holds its batches while this is true. */
export function isOffline() {
  return offline;
}

function handleOnline() {
  offline = false;
  showToast('网络已恢复', 'info');
  emitBrainEvent('networkRestored');
}

function handleOffline() {
  offline = true;
  showToast('网络连接中断', 'warn', 8000);
  emitBrainEvent('networkLost');
}

export function installNetworkMonitor() {
  const w = globalThis.window;
  if (!w?.addEventListener) return;
  offline = globalThis.navigator?.onLine === false;
  w.addEventListener('online', handleOnline);
  w.addEventListener('offline', handleOffline);
}

export function retryAll() {
  globalThis.window?.dispatchEvent(new Event('brain:errorRetryAll'));
}

export function showDegradeOverlay() {
  return showOverlay({
    id: DEGRADE_OVERLAY_ID,
    icon: '⚠️',
    title: '网络连接异常',
    lines: ['部分功能可能不可用，系统正在自动尝试恢复连接。'],
    dim: false,
    buttons: [
      {
        id: 'degrade-retry-btn',
        label: '尝试重新连接',
        onClick: () => {
          showToast('正在重试连接...', 'info');
          retryAll();
          setTimer(() => removeOverlay(DEGRADE_OVERLAY_ID), DEGRADE_RETRY_CLOSE_MS);
        },
      },
    ],
  });
}

/** The overlay follows the "brain:" network events, whoever sends them. */
export function installNetworkOverlayHooks() {
  const w = globalThis.window;
  if (!w?.addEventListener) return;
  w.addEventListener('brain:networkLost', () => showDegradeOverlay());
  w.addEventListener('brain:networkRestored', () => removeOverlay(DEGRADE_OVERLAY_ID));
}
