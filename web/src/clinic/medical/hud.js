// The "stat-medical" item of the heads-up display: what the analysis currently says.
// An analysis marks it stale; the per-frame tick writes it at most once per analysis.
import { setText } from '../../lib/escape.js';
import { formatTimestamp } from './report.js';

const RED = '#e74c3c';
const YELLOW = '#fdcb6e';
const GREEN = '#3dd68c';
const GREY = '#8899aa';

let stale = false;

/** {text, color, title} for the engine status ({analyzing, historyCount, topMatch, lastAnalysisTime}). */
export function medicalStatusView(status, last) {
  const count = status.historyCount;
  const title = last ? `医疗分析 ${count}次 · 最近 ${formatTimestamp(last.timestamp).slice(11)}` : '医疗分析: 暂无数据';
  if (status.analyzing) {
    const top = status.topMatch;
    if (top) {
      const color = top.confidence > 0.65 ? RED : top.confidence > 0.45 ? YELLOW : GREEN;
      return { text: `${top.diseaseName} ${Math.round(top.confidence * 100)}%`, color, title };
    }
    if (last) return { text: '✅ 未见异常', color: GREEN, title };
    return { text: '🔄 分析中', color: GREY, title };
  }
  if (count > 0) return { text: `📊 ${count}次`, color: YELLOW, title };
  return { text: '—', color: GREY, title };
}

export function writeMedicalStatus(status, last) {
  const el = globalThis.document?.getElementById('stat-medical');
  if (!el) return null;
  const view = medicalStatusView(status, last);
  setText(el, view.text);
  el.style.color = view.color;
  el.title = view.title;
  return view;
}

export function markMedicalStatusStale() {
  stale = true;
}

/** Writes the status when an analysis made it stale; false when nothing was due. */
export function flushMedicalStatus(readStatus) {
  if (!stale) return false;
  stale = false;
  const { status, last } = readStatus();
  writeMedicalStatus(status, last);
  return true;
}
