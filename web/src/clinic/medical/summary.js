// Texts about a list of matches: the one-line summary of an analysis and the grouped
// match summary with the dominant band and an advice line.
import { BAND_KEYS, BAND_LABELS } from './dimensions.js';

const pct = (x) => Math.round(x * 100);

/** "🧠 潜在线索: " and the first three matches, or the no-finding line. */
export function summaryLine(matches) {
  if (!matches?.length) return '✅ 当前未检测到明显异常模式';
  return `🧠 潜在线索: ${matches.slice(0, 3).map((m) => `${m.diseaseName} (${pct(m.confidence)}%)`).join(', ')}`;
}

export function summarizeMatches(matches, analysis = null) {
  if (!matches?.length) return '当前未检测到异常脑电模式，所有频段处于正常范围。';
  const groups = [
    ['🔴 重点关注', matches.filter((m) => m.confidence > 0.5)],
    ['🟡 需关注', matches.filter((m) => m.confidence > 0.35 && m.confidence <= 0.5)],
    ['⚪ 低概率', matches.filter((m) => m.confidence <= 0.35)],
  ];
  const lines = [];
  for (const [title, list] of groups) {
    if (!list.length) continue;
    if (lines.length) lines.push('');
    lines.push(`${title} (${list.length}项):`);
    for (const m of list) lines.push(`  · ${m.diseaseName} (${pct(m.confidence)}%)`);
  }
  const bands = analysis?.normalizedBands;
  if (bands) {
    let top = BAND_KEYS[0];
    for (const b of BAND_KEYS) if ((bands[b] ?? 0) > (bands[top] ?? 0)) top = b;
    lines.push(`📊 主导频段: ${BAND_LABELS[top]} (${pct(bands[top] ?? 0)}%)`);
  }
  const strong = matches.filter((m) => m.confidence > 0.5);
  if (strong.length >= 2) lines.push('💡 建议: 多频段异常提示广泛性脑功能改变，建议进一步临床评估。');
  else if (strong.length === 1) lines.push(`💡 建议: ${strong[0].diseaseName}模式匹配度较高，建议专业医疗诊断确认。`);
  else lines.push('💡 建议: 当前无显著异常，建议定期监测。');
  return lines.join('\n');
}
