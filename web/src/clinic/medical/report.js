// The diagnostic report: plain text built from one analysis. Names and references go into
// the file as plain text.
import { BAND_KEYS, BAND_SYMBOLS, COGNITIVE_DIMENSIONS } from './dimensions.js';
import { dimensionMarker } from './cognitive-state.js';

const RULE = '═'.repeat(47);
const pad = (n) => String(n).padStart(2, '0');
const pct1 = (x) => (x * 100).toFixed(1);

export function formatTimestamp(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

export function reportFileName(ms) {
  return `veltrix-diagnostic-report-${ms}.txt`;
}

/** The report text of an analysis; historyCount is the number of analyses so far. */
export function buildDiagnosticReport(analysis, historyCount) {
  const matches = analysis.matches || [];
  const lines = [RULE, '       Veltrix · 智能医疗诊断报告', RULE, ''];
  lines.push(`📅 分析时间: ${formatTimestamp(analysis.timestamp)}`, `📊 分析次数: ${historyCount}`, '');

  lines.push('── 异常发现 ──');
  if (!matches.length) lines.push('  ✅ 当前未检测到明显异常EEG模式');
  matches.slice(0, 5).forEach((m, i) => {
    lines.push(`  ${i + 1}. ${m.diseaseName}`);
    lines.push(`     置信度: ${pct1(m.confidence)}% ${'█'.repeat(Math.round(30 * m.confidence))}`);
    lines.push(`     频段分: ${pct1(m.bandScore)}% | 认知分: ${pct1(m.cogScore)}%`);
    if (m.reference) lines.push(`     临床参考: ${m.reference}`);
  });
  if (matches.length > 5) lines.push(`  ... 另有 ${matches.length - 5} 项低概率匹配`);
  lines.push('');

  lines.push('── 7维度认知状态 ──');
  const s = analysis.cognitiveState7D;
  if (s) {
    for (const dim of COGNITIVE_DIMENSIONS) {
      const v = typeof s[dim.key] === 'number' ? s[dim.key] : 0;
      lines.push(`  ${dimensionMarker(dim, v)} ${dim.longLabel}: ${Math.round(v * 100)}%`);
    }
  } else {
    lines.push('  ⚪ 认知状态数据不可用');
  }
  lines.push('');

  lines.push('── 频段功率分布 ──');
  for (const b of BAND_KEYS) {
    const share = (analysis.normalizedBands?.[b] ?? 0) * 100;
    lines.push(`  ${BAND_SYMBOLS[b]}: ${share.toFixed(1)}% ${'▬'.repeat(Math.round(share / 5))}`);
  }
  lines.push('');

  lines.push('── 建议动作 ──');
  const best = matches[0];
  if (best && best.confidence > 0.45) {
    lines.push(`  ⚠️ 建议关注 ${best.diseaseName}，进一步临床检查确认。`, '  📋 推荐: EEG追踪监测 + 认知功能评估');
  } else if (best && best.confidence > 0.25) {
    lines.push('  📋 低概率异常信号，建议持续监测，结合临床症状判断。');
  } else {
    lines.push('  ✅ 当前EEG模式在正常范围内，建议定期复查。');
  }
  lines.push('');

  lines.push('── 免责声明 ──', '  本报告仅供参考，不构成医疗诊断。', '  如有身体不适请及时就医。', '');
  lines.push(RULE, '  Veltrix v7.0-beta · 智能医疗引擎', '  P1-⑥ 7维度认知状态评估');
  return lines.join('\n');
}
