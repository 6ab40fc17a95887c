// Last night's dream summary and the short wake-up report built on it.
import { currentDate, now } from '../../lib/clock.js';
import { readJSON, writeJSON } from '../../lib/storage.js';
import { chineseDateString, localDateString } from './dates.js';
import { DREAM_SUMMARY_KEY } from './storage-keys.js';

export function saveDreamSummary(text) {
  writeJSON(DREAM_SUMMARY_KEY, {
    summary: text == null ? '' : String(text),
    date: localDateString(currentDate()),
    savedAt: now(),
  });
}

/** The stored summary when it was written today, else null. */
export function getTodaysDreamSummary() {
  const stored = readJSON(DREAM_SUMMARY_KEY, null);
  if (!stored || typeof stored !== 'object' || typeof stored.summary !== 'string') return null;
  return stored.date === localDateString(currentDate()) ? stored.summary : null;
}

const STAT_LINES = [
  ['beatCount', '昨日心跳次数'],
  ['tickCount', '自主决策周期数'],
  ['dreamCount', '梦境整理次数'],
  ['memoriesConsolidated', '记忆巩固条数'],
];

export function generateMorningReport(stats = {}) {
  const today = currentDate();
  const yesterday = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 1);
  const lines = [
    '🌅 早安！Veltrix 已完成睡眠恢复。',
    `昨日日期：${chineseDateString(yesterday)}`,
    `今日日期：${chineseDateString(today)}`,
  ];
  for (const [key, label] of STAT_LINES) {
    if (stats && stats[key] != null) lines.push(`${label}：${stats[key]}`);
  }
  const summary = getTodaysDreamSummary();
  if (summary) lines.push(`昨晚梦境摘要：${summary}`);
  lines.push('大脑状态良好，等待主人登录。');
  return lines.join('\n');
}
