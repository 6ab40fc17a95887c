import { afterEach, describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { getCurrentPhase, getPhaseActionWeights } from '../../../src/mind/circadian/phase.js';
import { getCircadianStatus } from '../../../src/mind/circadian/status.js';
import { renderCircadianHud } from '../../../src/mind/circadian/hud.js';

const at = (h, m) => setClock({ now: () => new Date(2025, 2, 4, h, m).getTime() });

afterEach(() => {
  document.body.innerHTML = '';
});

describe('the phase of the local time', () => {
  // [time, phase id, display text, next phase name, progress percent]
  it.each([
    ['00:00', 0, 0, 'lightSleep', '🌙 轻度睡眠', '深度睡眠', 50],
    ['01:30', 1, 30, 'lightSleep', '🌙 轻度睡眠', '深度睡眠', 88],
    ['02:00', 2, 0, 'deepSleep', '🌌 深度睡眠', '醒来', 0],
    ['05:59', 5, 59, 'deepSleep', '🌌 深度睡眠', '醒来', 100],
    ['06:00', 6, 0, 'wake', '🌅 醒来', '上午活跃', 0],
    ['07:00', 7, 0, 'activeMorning', '☀️ 上午活跃', '午休', 0],
    ['11:59', 11, 59, 'activeMorning', '☀️ 上午活跃', '午休', 100],
    ['12:00', 12, 0, 'nap', '🌤️ 午休', '下午活跃', 0],
    ['13:00', 13, 0, 'activeAfternoon', '🌞 下午活跃', '晚间', 0],
    ['18:00', 18, 0, 'evening', '🌆 晚间', '轻度睡眠', 0],
    ['21:59', 21, 59, 'evening', '🌆 晚间', '轻度睡眠', 100],
    ['22:00', 22, 0, 'lightSleep', '🌙 轻度睡眠', '深度睡眠', 0],
    ['23:15', 23, 15, 'lightSleep', '🌙 轻度睡眠', '深度睡眠', 31],
  ])('%s is %s and shows "%s"', (label, h, m, id, text, nextName, percent) => {
    at(h, m);
    const current = getCurrentPhase();
    expect(current.phase.id).toBe(id);
    expect(current.nextPhase.name).toBe(nextName);

    document.body.innerHTML = '<span id="circadian-phase" class="hud-item cp-old"></span><span id="circadian-fatigue"></span><span id="circadian-energy"></span>';
    renderCircadianHud(getCircadianStatus());
    const el = document.getElementById('circadian-phase');
    expect(el.textContent).toBe(text);
    expect(el.className).toBe(`hud-item cp-${id}`);
    expect(el.title).toBe(`时段: ${h}:${String(m).padStart(2, '0')} | 进度: ${percent}% | 下一阶段: ${nextName}`);
    const sleeping = id === 'lightSleep' || id === 'deepSleep';
    expect(el.style.color).toBe(sleeping ? '#667' : '#3dd68c');
  });

  it('01:30 is 210 of the 240 minutes of light sleep', () => {
    at(1, 30);
    expect(getCurrentPhase().progress).toBeCloseTo(0.875, 10);
  });

  it('an offset shifts the hour the phase is read from, wrapping over midnight', () => {
    at(23, 0);
    expect(getCurrentPhase(3)).toMatchObject({ hour: 2, offset: 3, isSleepPhase: true });
    expect(getCurrentPhase(3).phase.id).toBe('deepSleep');
    expect(getCurrentPhase(-24).hour).toBe(23);
  });

  it('the action weights follow the phase', () => {
    at(12, 30);
    expect(getPhaseActionWeights().rest).toBe(0.35);
    at(3, 0);
    expect(getPhaseActionWeights().rest).toBe(0.5);
  });
});

describe('the fatigue and energy displays', () => {
  it.each([
    [0.75, '疲劳: 75%', '#e74c3c'],
    [0.6, '疲劳: 60%', '#f39c12'],
    [0.2, '疲劳: 20%', '#3dd68c'],
  ])('fatigue %s reads "%s" in %s', (fatigue, text, color) => {
    document.body.innerHTML = '<span id="circadian-fatigue"></span><span id="circadian-energy"></span>';
    renderCircadianHud({ fatigue, energy: 0.1, progress: 0, hour: 3, minute: 0 });
    const el = document.getElementById('circadian-fatigue');
    expect(el.textContent).toBe(text);
    expect(el.style.color).toBe(color);
    expect(document.getElementById('circadian-energy').textContent).toBe('精力: 10%');
    expect(document.getElementById('circadian-energy').style.color).toBe('#667');
  });
});
