// The small panel that relates the shown neuron cloud to the brain's real neuron count.
// Written only when a value changes, never every frame.

const PANEL_ID = 'neuron-counter';

function row(doc, label, id, text) {
  const line = doc.createElement('div');
  line.className = 'neuron-counter-row';
  const l = doc.createElement('span');
  l.textContent = label;
  const v = doc.createElement('span');
  if (id) v.id = id;
  v.textContent = text;
  v.style.cssText = 'color:#c8933f;margin-left:4px';
  line.append(l, v);
  return line;
}

/** Re-creates the panel; returns {setLevel(level), setZoom(text), remove()}. */
export function createNeuronCounter(doc = globalThis.document) {
  if (!doc?.body) return { setLevel() {}, setZoom() {}, remove() {} };
  doc.getElementById(PANEL_ID)?.remove();
  const panel = doc.createElement('div');
  panel.id = PANEL_ID;
  panel.style.cssText = 'position:fixed;bottom:60px;left:20px;z-index:30;padding:8px 12px;border-radius:8px;'
    + 'background:rgba(10,12,24,0.75);border:1px solid rgba(255,255,255,0.08);color:#d8d8e4;font-size:12px;'
    + 'line-height:1.6;pointer-events:none';
  const title = doc.createElement('div');
  title.textContent = '🧠 860亿神经元系统';
  title.style.fontWeight = '600';
  panel.append(
    title,
    row(doc, '真实数量：', null, '860亿'),
    row(doc, '当前渲染：', 'rendered-count', '—'),
    row(doc, '精度层级：', 'lod-level', '—'),
    row(doc, '缩放倍率：', 'zoom-factor', '—'),
  );
  doc.body.appendChild(panel);
  const rendered = panel.querySelector('#rendered-count');
  const level = panel.querySelector('#lod-level');
  const zoom = panel.querySelector('#zoom-factor');
  let lastZoom = '';
  return {
    setLevel(l) {
      rendered.textContent = l.count.toLocaleString('en-US');
      level.textContent = l.label;
    },
    setZoom(text) {
      if (text === lastZoom) return;
      lastZoom = text;
      zoom.textContent = text;
    },
    remove() {
      panel.remove();
    },
  };
}
