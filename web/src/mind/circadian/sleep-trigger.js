// When the brain should fall asleep, and when a scheduled check may actually ask for it.
import { currentDate, now } from '../../lib/clock.js';
import { getLastInteractionTime } from './activity.js';
import { getFatigue } from './fatigue.js';

export const IDLE_LIMIT_MS = 2 * 60 * 60 * 1000;
export const HIGH_FATIGUE = 0.7;
export const DEEP_SLEEP_DELTA = 0.5;

/** @returns {{shouldSleep: boolean, reason: string, triggers: string[], fatigue: number}} */
export function checkSleepTrigger(snapshot) {
  const triggers = [];
  const hour = currentDate().getHours();
  if (hour >= 23 || hour < 6) triggers.push('time_late');

  const last = getLastInteractionTime();
  if (last != null && now() - last > IDLE_LIMIT_MS) triggers.push('idle_2h');

  const fatigue = getFatigue();
  if (fatigue > HIGH_FATIGUE) triggers.push('fatigue_high');

  const bands = snapshot?.active?.eeg?.bands;
  if (bands && typeof bands === 'object') {
    const delta = parseFloat(bands.delta);
    if (Number.isFinite(delta) && delta > DEEP_SLEEP_DELTA) triggers.push('eeg_deep_sleep');
  }

  const shouldSleep = triggers.length > 0;
  return {
    shouldSleep,
    reason: shouldSleep ? `检测到${triggers.length}个睡眠触发条件: ${triggers.join(', ')}` : '条件未满足，保持清醒',
    triggers,
    fatigue,
  };
}

/** After a sleep (or a request for one) the brain stays awake at least this long. */
export const SLEEP_REST_MS = 3 * 60 * 60 * 1000;
/** A sleep that never reported its end is considered over after this long. */
export const SLEEP_STALE_MS = 60 * 60 * 1000;

/**
 * Keeps the periodic sleep check from asking again while the brain sleeps or has just slept.
 * Without it the night window (every check says "time_late") would start a new full sleep,
 * with its wake-up notice and fatigue reset, every minute all night.
 */
export function createSleepGate({ restMs = SLEEP_REST_MS, staleMs = SLEEP_STALE_MS } = {}) {
  let asleepSince = null;
  let lastRestStart = null;

  return {
    /** A sleep or a dream cycle began. */
    noteSleepStart(at = now()) {
      if (asleepSince == null) asleepSince = at;
    },
    /** The brain woke up (end of a full sleep or of a single cycle). */
    noteWake(at = now()) {
      asleepSince = null;
      lastRestStart = at;
    },
    /** The check has just asked for sleep. */
    noteRequested(at = now()) {
      lastRestStart = at;
    },
    isAsleep(at = now()) {
      if (asleepSince != null && at - asleepSince > staleMs) asleepSince = null;
      return asleepSince != null;
    },
    /** Whether a sleep request may be sent at this moment. */
    allows(at = now()) {
      if (this.isAsleep(at)) return false;
      return lastRestStart == null || at - lastRestStart >= restMs;
    },
  };
}
