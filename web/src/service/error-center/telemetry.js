// Error reports to the service, in batches. Sending never throws and never records an
// error of its own: a failing report must not feed the log it reports on.
import { setRepeating } from '../../lib/clock.js';
import {
  TELEMETRY_BATCH,
  TELEMETRY_INTERVAL,
  TELEMETRY_QUEUE_LIMIT,
  TELEMETRY_STACK_CHARS,
  TELEMETRY_URL,
} from './constants.js';
import { isOffline } from './network.js';

const queue = [];
let started = false;

function toItem(record) {
  return {
    timestamp: new Date(record.timestamp).toISOString(),
    level: record.level,
    source: record.source,
    message: record.message,
    detail: record.detail,
    stack: (record.stack || '').slice(0, TELEMETRY_STACK_CHARS),
  };
}

/** Queues an error record; a full batch goes out at once. */
export function queueTelemetry(record) {
  try {
    queue.push(toItem(record));
    if (queue.length > TELEMETRY_QUEUE_LIMIT) queue.splice(0, queue.length - TELEMETRY_QUEUE_LIMIT);
    if (queue.length >= TELEMETRY_BATCH) flushTelemetry();
  } catch {
    /* a bad record is not worth an error of its own */
  }
}

export function pendingTelemetryCount() {
  return queue.length;
}

function send(body) {
  const nav = globalThis.navigator;
  if (typeof nav?.sendBeacon === 'function') {
    nav.sendBeacon(TELEMETRY_URL, new Blob([body], { type: 'application/json' }));
    return;
  }
  if (typeof globalThis.fetch === 'function') {
    globalThis
      .fetch(TELEMETRY_URL, { method: 'POST', keepalive: true, headers: { 'Content-Type': 'application/json' }, body })
      .catch(() => {});
  }
}

/** Sends up to one batch; nothing while the queue is empty or the network is down. */
export function flushTelemetry() {
  if (queue.length === 0 || isOffline()) return false;
  const errors = queue.splice(0, TELEMETRY_BATCH);
  // The desktop build has no service behind the address (a beacon would only reach the
  // host's page server): the batch is dropped there instead of sent.
  if (globalThis.window?.__IS_DESKTOP__) return false;
  try {
    const body = JSON.stringify({
      errors,
      userAgent: globalThis.navigator?.userAgent || '',
      url: globalThis.location?.href || '',
    });
    send(body);
    return true;
  } catch {
    return false;
  }
}

/** The 30-second flush and a last flush when the page goes away. */
export function startTelemetry() {
  if (started) return;
  started = true;
  setRepeating(flushTelemetry, TELEMETRY_INTERVAL);
  const w = globalThis.window;
  w?.addEventListener?.('beforeunload', flushTelemetry);
  w?.addEventListener?.('pagehide', flushTelemetry);
}
