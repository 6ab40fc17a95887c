// Wires the circadian scheduler into the running page: login, interactions, the periodic
// sleep check and the HUD refresh. The scheduler itself keeps no timers; this does.
import { clearRepeating, now, setRepeating } from '../../lib/clock.js';
import { emitBrainEvent, onBrainEvent } from '../../lib/events.js';
import { recordInteraction, recordLogin } from './activity.js';
import { addFatigue, resetFatigue } from './fatigue.js';
import { renderCircadianHud } from './hud.js';
import { checkSleepTrigger, createSleepGate } from './sleep-trigger.js';
import { getCircadianStatus } from './status.js';

export const SLEEP_CHECK_MS = 60_000;
export const HUD_REFRESH_MS = 30_000;
/** Pointer and key input is written to storage at most this often. */
export const INPUT_RECORD_MS = 5_000;

const INPUT_EVENTS = ['pointerdown', 'keydown', 'touchstart', 'wheel'];

/**
 * @param {object} [config] the page's configuration record (sections `circadian`, `heartbeat`)
 * @param {object} [options]
 * @param {() => void} [options.onRefresh] extra displays refreshed with the circadian HUD
 * @returns {{stop, refresh, checkSleep, gate} | null} null when the scheduler is switched off
 */
export function installCircadian(config = {}, { onRefresh } = {}) {
  const section = () => config.circadian || {};
  if (section().enabled === false) return null;

  recordLogin();
  const gate = createSleepGate();
  const undo = [];

  undo.push(onBrainEvent('userInteraction', () => {
    const step = Number(section().fatigue?.interactionIncrease);
    addFatigue(Number.isFinite(step) ? step : 0.02);
    recordInteraction();
  }));

  // Real input counts as an interaction too, so the idle rule can see the owner leave.
  let lastInputRecord = -Infinity;
  const onInput = () => {
    const t = now();
    if (t - lastInputRecord < INPUT_RECORD_MS) return;
    lastInputRecord = t;
    recordInteraction();
  };
  const win = globalThis.window;
  if (win?.addEventListener) {
    for (const type of INPUT_EVENTS) win.addEventListener(type, onInput, { capture: true, passive: true });
    undo.push(() => INPUT_EVENTS.forEach((type) => win.removeEventListener(type, onInput, { capture: true })));
  }

  undo.push(onBrainEvent('sleepStart', () => gate.noteSleepStart()));
  undo.push(onBrainEvent('dreamStart', () => gate.noteSleepStart()));
  undo.push(onBrainEvent('dreamComplete', () => gate.noteWake()));
  undo.push(onBrainEvent('wakeUp', () => {
    gate.noteWake();
    resetFatigue();
    refresh();
  }));

  function checkSleep() {
    if (section().autoSleep?.enabled === false) return false;
    const check = checkSleepTrigger();
    if (!check.shouldSleep || !config.heartbeat?.enabled) return false;
    if (!gate.allows()) return false;
    gate.noteRequested();
    console.log(`[Circadian] ⏰ 触发睡眠: ${check.reason}`);
    emitBrainEvent('sleepTrigger', { reason: check.reason });
    return true;
  }

  function refresh() {
    try {
      renderCircadianHud(getCircadianStatus());
    } catch (err) {
      console.warn('[Circadian] HUD 刷新失败', err);
    }
    try {
      onRefresh?.();
    } catch (err) {
      console.warn('[Circadian] 附加显示刷新失败', err);
    }
  }

  const checkTimer = setRepeating(checkSleep, SLEEP_CHECK_MS);
  const hudTimer = setRepeating(refresh, HUD_REFRESH_MS);
  refresh();
  console.log('[Circadian] ⏰ 作息调度器已启动');

  return {
    gate,
    refresh,
    checkSleep,
    stop() {
      clearRepeating(checkTimer);
      clearRepeating(hudTimer);
      undo.splice(0).forEach((fn) => fn());
    },
  };
}
