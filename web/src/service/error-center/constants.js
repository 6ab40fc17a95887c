// Limits, timings and looks of the error centre.

export const RETRY_DEFAULTS = { retries: 3, delay: 2000, growth: 1.5 };
export const IMPORT_RETRY_DEFAULTS = { retries: 2, delay: 1000 };
export const FETCH_DEFAULTS = { timeout: 10_000, retries: 2 };

export const LOG_SIZE = 100;
export const PANEL_ROWS = 20;
export const TOAST_DURATION = 5000;
export const TOAST_FADE_MS = 300;

export const TELEMETRY_URL = '/api/telemetry/error';
export const TELEMETRY_INTERVAL = 30_000;
export const TELEMETRY_BATCH = 20;
export const TELEMETRY_STACK_CHARS = 500;
// Offline, the queue would otherwise grow for as long as errors keep coming.
export const TELEMETRY_QUEUE_LIMIT = 100;

export const BURST_WINDOW = 10_000;
export const BURST_THRESHOLD = 5;
export const WEBGL_RESTORE_ATTEMPTS = 3;
export const DEGRADE_RETRY_CLOSE_MS = 2000;

/** Messages browsers raise that say nothing useful; an error containing one is not recorded. */
export const IGNORED_MESSAGES = [
  'ResizeObserver loop limit exceeded',
  'Script error.',
  'NetworkError when attempting to fetch resource.',
];

export const TOAST_LOOKS = {
  info: { icon: 'ℹ️', background: 'rgba(74, 140, 247, 0.15)', border: '#4a8cf7', color: '#a0c4ff' },
  warn: { icon: '⚠️', background: 'rgba(243, 156, 18, 0.15)', border: '#f39c12', color: '#f5d76e' },
  error: { icon: '❌', background: 'rgba(231, 76, 60, 0.15)', border: '#e74c3c', color: '#ff9999' },
};
// Callers that name the kind "warning" mean the warn look.
TOAST_LOOKS.warning = TOAST_LOOKS.warn;

export const LEVEL_COLORS = { error: '#e74c3c', warn: '#f39c12' };
export const LEVEL_COLOR_OTHER = '#4a8cf7';

/** Above everything else on the page. */
export const Z_TOP = 2147483000;
