// Burst detection: five errors within ten seconds put up the crash-recovery overlay, once.
import { now } from '../../lib/clock.js';
import { BURST_THRESHOLD, BURST_WINDOW } from './constants.js';
import { removeOverlay, showOverlay } from './overlay.js';
import { flushTelemetry } from './telemetry.js';

export const CRASH_OVERLAY_ID = 'crash-recovery-overlay';

let count = 0;
let windowStart = 0;
let overlayShown = false;

export function countBurstError() {
  const t = now();
  if (t - windowStart > BURST_WINDOW) {
    count = 0;
    windowStart = t;
  }
  count += 1;
  if (count >= BURST_THRESHOLD && !overlayShown) {
    overlayShown = true;
    showCrashOverlay();
  }
}

function dismiss() {
  removeOverlay(CRASH_OVERLAY_ID);
  overlayShown = false;
  count = 0;
}

function showCrashOverlay() {
  showOverlay({
    id: CRASH_OVERLAY_ID,
    icon: '🔄',
    title: '检测到连续异常',
    lines: ['应用在短时间内遇到多次错误，可能处于不稳定状态。', '建议刷新页面恢复正常运行。'],
    buttons: [
      {
        id: 'crash-reload-btn',
        label: '刷新页面',
        onClick: () => {
          flushTelemetry();
          globalThis.location?.reload();
        },
      },
      { id: 'crash-dismiss-btn', label: '暂不处理，继续使用', link: true, onClick: dismiss },
    ],
  });
}
