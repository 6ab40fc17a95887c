// The snapshot as one line for the chat model's prompt.

const isRecord = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const fixed2 = (v) => (typeof v === 'number' && Number.isFinite(v) ? v.toFixed(2) : v);

function activeParts(active) {
  const parts = [];
  if (active.currentRegion) {
    parts.push(`用户正在查看：${active.currentRegion}${active.regionDesc ? `（${active.regionDesc}）` : ''}`);
  }
  if (active.pathology) parts.push(`当前病理模式：${active.pathology}`);
  if (active.eeg) {
    const bands = isRecord(active.eeg.bands)
      ? Object.entries(active.eeg.bands).map(([band, value]) => `${band}: ${value}Hz`).join(', ')
      : '活跃';
    parts.push(`EEG 脑电活跃 (${bands})`);
  }
  if (active.snn) {
    const neurons = active.snn.activeNeurons ? `, ${active.snn.activeNeurons}个活跃神经元` : '';
    parts.push(`SNN 网络放电率: ${active.snn.firingRate}Hz${neurons}`);
  }
  if (active.connectome) parts.push(`连接组: ${active.connectome.connections}个连接`);
  if (active.viewLevel) parts.push(`视口级别: ${active.viewLevel}`);
  return parts;
}

function mindParts(snapshot) {
  const parts = [];
  const { emotion, moral, narrative, growth } = snapshot;
  if (emotion) parts.push(`情绪: ${emotion.dominantPersonality ?? '未知'} (Δ${fixed2(emotion.dEmotion ?? 0)})`);
  if (moral) parts.push(`道德: ${moral.stage ?? '前习俗'} OK=${fixed2(moral.compoundOkScore ?? 0.5)}`);
  if (narrative) parts.push(`叙事: ${narrative.days ?? 0}天, 自我差距=${fixed2(narrative.selfGap ?? 0)}`);
  if (growth) parts.push(`成长阶段: ${growth.stage ?? '未知'} (${growth.days ?? 0}天)`);
  return parts;
}

/**
 * "\n[Veltrix 当前状态] a | b | …", or empty text. Without anything on screen (an empty
 * `active`) the line is empty even when mind fields are present.
 */
export function formatUBSForPrompt(snapshot) {
  const active = snapshot?.active;
  if (!isRecord(active) || Object.keys(active).length === 0) return '';
  const parts = [...activeParts(active), ...mindParts(snapshot)];
  if (!parts.length) return '';
  return `\n[Veltrix 当前状态] ${parts.join(' | ')}`;
}
