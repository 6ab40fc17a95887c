import { describe, expect, it } from 'vitest';
import { setClock } from '../../../src/lib/clock.js';
import { addFatigue, getFatigue, resetFatigue, setFatigue } from '../../../src/mind/circadian/fatigue.js';
import {
  getCircadianOffset, getUserActivePattern, LOGIN_HISTORY_LIMIT, recordLogin,
} from '../../../src/mind/circadian/activity.js';
import { generateMorningReport, saveDreamSummary } from '../../../src/mind/circadian/morning-report.js';

const at = (y, mo, d, h, m = 0) => setClock({ now: () => new Date(y, mo - 1, d, h, m).getTime() });
const stored = (key) => JSON.parse(localStorage.getItem(key));

describe('daily fatigue', () => {
  it('a value stored yesterday reads as 0.2 today and is written back with today\'s date', () => {
    at(2025, 3, 4, 22);
    setFatigue(0.85);
    expect(getFatigue()).toBe(0.85);
    at(2025, 3, 5, 0, 1);
    expect(getFatigue()).toBe(0.2);
    expect(stored('veltrix_fatigue')).toMatchObject({ value: 0.2, date: '2025-03-05' });
  });

  it.each([
    ['missing', null, 0.2],
    ['stored 0', JSON.stringify({ value: 0, date: '2025-03-04' }), 0.2],
    ['broken JSON', '{value:', 0.2],
    ['text value', JSON.stringify({ value: 'lots', date: '2025-03-04' }), 0.2],
    ['above 1', JSON.stringify({ value: 7, date: '2025-03-04' }), 1],
    ['a normal value', JSON.stringify({ value: 0.45, date: '2025-03-04' }), 0.45],
  ])('a %s fatigue reads as %s', (label, raw, expected) => {
    at(2025, 3, 4, 10);
    if (raw != null) localStorage.setItem('veltrix_fatigue', raw);
    expect(getFatigue()).toBe(expected);
  });

  it('adding 0.5 twice from 0.2 stores 1, and a reset stores 0.2 again', () => {
    at(2025, 3, 4, 10);
    addFatigue(0.5);
    addFatigue(0.5);
    expect(stored('veltrix_fatigue').value).toBe(1);
    resetFatigue();
    expect(stored('veltrix_fatigue')).toMatchObject({ value: 0.2, date: '2025-03-04' });
  });
});

describe('login history', () => {
  it('keeps only the newest 336 entries', () => {
    at(2025, 3, 4, 9);
    const old = Array.from({ length: LOGIN_HISTORY_LIMIT }, (_, i) => ({ hour: i % 24, date: '2025-02-01', timestamp: i }));
    localStorage.setItem('veltrix_login_history', JSON.stringify(old));
    recordLogin();
    const history = stored('veltrix_login_history');
    expect(history).toHaveLength(336);
    expect(history[0].timestamp).toBe(1);
    expect(history[335]).toMatchObject({ hour: 9, date: '2025-03-04' });
  });

  it('an unreadable history starts a new list', () => {
    at(2025, 3, 4, 20);
    localStorage.setItem('veltrix_login_history', '"not a list"');
    recordLogin();
    expect(stored('veltrix_login_history')).toHaveLength(1);
  });

  it('counts logins by part of the day', () => {
    const hours = [6, 11, 12, 17, 18, 22, 23, 5, 0];
    localStorage.setItem('veltrix_login_history', JSON.stringify(hours.map((hour) => ({ hour }))));
    expect(getUserActivePattern()).toEqual({ morning: 2, afternoon: 2, evening: 2, night: 3 });
  });
});

describe('offset and wake-up report', () => {
  it.each([['3', 3], ['-2', -2], ['abc', 0], [null, 0]])('a stored offset %s reads as %s', (raw, expected) => {
    if (raw != null) localStorage.setItem('veltrix_circadian_offset', raw);
    expect(getCircadianOffset()).toBe(expected);
  });

  it('the report names yesterday and today, the given figures and today\'s dream summary', () => {
    at(2025, 3, 1, 6, 30);
    saveDreamSummary('我梦见了星空');
    const report = generateMorningReport({ beatCount: 12, dreamCount: 2 }).split('\n');
    expect(report).toEqual([
      '🌅 早安！Veltrix 已完成睡眠恢复。',
      '昨日日期：2025年2月28日',
      '今日日期：2025年3月1日',
      '昨日心跳次数：12',
      '梦境整理次数：2',
      '昨晚梦境摘要：我梦见了星空',
      '大脑状态良好，等待主人登录。',
    ]);
    at(2025, 3, 2, 6, 30);
    expect(generateMorningReport()).not.toContain('昨晚梦境摘要');
  });
});
