// The error log: the last 100 records of the page, kept in memory only.
import { now } from '../../lib/clock.js';
import { LOG_SIZE } from './constants.js';
import { countBurstError } from './burst.js';
import { queueTelemetry } from './telemetry.js';
import { showToast } from './notices.js';

const LEVELS = new Set(['error', 'warn', 'info']);
const CONSOLE_OF = { error: 'error', warn: 'warn', info: 'log' };

const records = [];
const listeners = new Set();

function text(value) {
  if (value == null) return '';
  if (value instanceof Error) return value.message;
  return typeof value === 'string' ? value : String(value);
}

function notify() {
  for (const fn of listeners) {
    try {
      fn();
    } catch {
      /* a broken view must not break recording */
    }
  }
}

/** Called after every change of the log (the panel re-renders through this). */
export function onLogChange(fn) {
  listeners.add(fn);
  return () => listeners.delete(fn);
}

/**
 * Appends an ErrorRecord {timestamp, level, source, message, detail, stack?}.
 * Errors also go to telemetry and to burst detection.
 */
export function recordError(record = {}) {
  const entry = {
    timestamp: Number.isFinite(record.timestamp) ? record.timestamp : now(),
    level: LEVELS.has(record.level) ? record.level : 'error',
    source: text(record.source) || 'unknown',
    message: text(record.message),
    detail: text(record.detail),
  };
  if (record.stack) entry.stack = text(record.stack);
  records.push(entry);
  if (records.length > LOG_SIZE) records.splice(0, records.length - LOG_SIZE);
  try {
    console[CONSOLE_OF[entry.level]](`[ErrorHandler] ${entry.level}: ${entry.message}`, entry.detail);
  } catch {
    /* console may be missing */
  }
  if (entry.level === 'error') {
    queueTelemetry(entry);
    try {
      countBurstError();
    } catch {
      /* the overlay is a courtesy */
    }
  }
  notify();
  return entry;
}

/** A copy of the log, oldest first. */
export function getErrorLog() {
  return records.slice();
}

export function clearErrorLog() {
  records.length = 0;
  notify();
}

/** Records, and for an error also tells the user in a 3-second notice. */
export function logError(source, message, detail = '', level = 'error') {
  const entry = recordError({ source, message, detail, level });
  if (entry.level === 'error') showToast(entry.message, 'error', 3000);
  return entry;
}
