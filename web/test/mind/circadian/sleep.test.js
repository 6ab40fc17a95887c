import { afterEach, describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { emitBrainEvent } from '../../../src/lib/events.js';
import { setFatigue } from '../../../src/mind/circadian/fatigue.js';
import { checkSleepTrigger } from '../../../src/mind/circadian/sleep-trigger.js';
import { installCircadian } from '../../../src/mind/circadian/install.js';
import { installManualClock } from '../dream/manual-clock.js';

const HOUR = 3_600_000;
const base = new Date(2025, 2, 4, 14, 0).getTime();

describe('the sleep check', () => {
  // [case, clock, last interaction ms before now (null: none), fatigue, snapshot, triggers]
  it.each([
    ['a quiet afternoon', [14, 0], null, 0.2, undefined, []],
    ['22:59', [22, 59], null, 0.2, undefined, []],
    ['23:00', [23, 0], null, 0.2, undefined, ['time_late']],
    ['05:59', [5, 59], null, 0.2, undefined, ['time_late']],
    ['06:00', [6, 0], null, 0.2, undefined, []],
    ['exactly two idle hours', [14, 0], 2 * HOUR, 0.2, undefined, []],
    ['two idle hours and a moment', [14, 0], 2 * HOUR + 1, 0.2, undefined, ['idle_2h']],
    ['fatigue 0.7', [14, 0], null, 0.7, undefined, []],
    ['fatigue 0.71', [14, 0], null, 0.71, undefined, ['fatigue_high']],
    ['delta "0.62" as text', [14, 0], null, 0.2, { active: { eeg: { bands: { delta: '0.62' } } } }, ['eeg_deep_sleep']],
    ['delta that is not a number', [14, 0], null, 0.2, { active: { eeg: { bands: { delta: 'n/a' } } } }, []],
    ['everything at once', [1, 0], 3 * HOUR, 0.9, { active: { eeg: { bands: { delta: 0.8 } } } },
      ['time_late', 'idle_2h', 'fatigue_high', 'eeg_deep_sleep']],
  ])('%s gives %j', (label, [h, m], idleMs, fatigue, snapshot, triggers) => {
    const t = new Date(2025, 2, 4, h, m).getTime();
    setClock({ now: () => t });
    setFatigue(fatigue);
    if (idleMs != null) localStorage.setItem('veltrix_interaction_count', JSON.stringify({ timestamp: t - idleMs }));
    const result = checkSleepTrigger(snapshot);
    expect(result.triggers).toEqual(triggers);
    expect(result.shouldSleep).toBe(triggers.length > 0);
    expect(result.reason).toBe(triggers.length
      ? `检测到${triggers.length}个睡眠触发条件: ${triggers.join(', ')}`
      : '条件未满足，保持清醒');
  });
});

describe('the scheduler on the page', () => {
  let clock;
  let scheduler;
  let triggers;
  const stopListening = [];

  function start(startMs, heartbeat = true) {
    clock = installManualClock(startMs);
    triggers = [];
    const listener = (e) => triggers.push({ at: clock.now(), reason: e.detail.reason });
    window.addEventListener('brain:sleepTrigger', listener);
    stopListening.push(() => window.removeEventListener('brain:sleepTrigger', listener));
    scheduler = installCircadian({ circadian: { enabled: true, autoSleep: { enabled: true }, fatigue: { interactionIncrease: 0.02 } }, heartbeat: { enabled: heartbeat } });
  }

  afterEach(() => {
    scheduler?.stop();
    stopListening.splice(0).forEach((fn) => fn());
    clock?.restore();
  });

  it('asks for sleep once at night, not every minute, and again only after a rest', async () => {
    start(new Date(2025, 2, 4, 23, 0, 30).getTime());
    await clock.advance(60_000);
    expect(triggers).toHaveLength(1);
    emitBrainEvent('sleepStart', { cycles: 2 });
    await clock.advance(30 * 60_000);
    emitBrainEvent('wakeUp', { cycleCount: 2, memoriesConsolidated: 0 });
    await clock.advance(2 * HOUR);
    expect(triggers).toHaveLength(1);
    await clock.advance(HOUR);
    expect(triggers).toHaveLength(2);
  });

  it('does not ask while the heartbeat is switched off', async () => {
    start(new Date(2025, 2, 4, 23, 30).getTime(), false);
    await clock.advance(10 * 60_000);
    expect(triggers).toHaveLength(0);
  });

  it('a wake-up resets fatigue to 0.2', async () => {
    start(base);
    setFatigue(0.9);
    emitBrainEvent('wakeUp', { cycleCount: 1 });
    expect(JSON.parse(localStorage.getItem('veltrix_fatigue')).value).toBe(0.2);
  });

  it('an owner interaction adds fatigue and stores its time', async () => {
    start(base);
    emitBrainEvent('userInteraction', {});
    expect(JSON.parse(localStorage.getItem('veltrix_fatigue')).value).toBeCloseTo(0.22, 10);
    expect(JSON.parse(localStorage.getItem('veltrix_interaction_count'))).toEqual({ timestamp: base, date: '2025-03-04' });
  });

  it('real clicks count as interactions, so two idle hours afterwards put the brain to sleep', async () => {
    start(base);
    window.dispatchEvent(new Event('pointerdown'));
    await clock.advance(2 * HOUR);
    expect(triggers).toHaveLength(0);
    await clock.advance(60_000);
    expect(triggers).toHaveLength(1);
    expect(triggers[0].reason).toContain('idle_2h');
  });

  it('records the login once at start', () => {
    start(base);
    expect(JSON.parse(localStorage.getItem('veltrix_login_history'))).toHaveLength(1);
  });
});
