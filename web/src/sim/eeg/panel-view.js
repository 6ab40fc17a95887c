// The EEG panel's content: title, status, device buttons, trace and spectrum canvases,
// the band list and the signal-quality block. Built once into the panel container; the
// per-frame refresh only touches the canvases and the few band values that changed,
// and only while the panel is open.
import './eeg-panel.css';
import { EEG_SIM_BANDS, BAND_NAMES } from './bands.js';
import { drawSpectrum, drawTraces, levelPercent } from './panel-draw.js';

const QUALITY = [['CH1', 90], ['CH2', 90], ['CH3', 85], ['CH4', 85]];
const DEVICES = [['simulated', '🧪 模拟'], ['muse', '🎧 Muse'], ['serial', '🔌 串口']];

function el(doc, tag, props = {}, children = []) {
  const node = doc.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === 'text') node.textContent = value;
    else if (key === 'style') Object.assign(node.style, value);
    else if (key === 'dataset') Object.assign(node.dataset, value);
    else node.setAttribute(key, value);
  }
  for (const child of children) node.appendChild(child);
  return node;
}

/** Fills the panel container; returns the view, or null when the page has no panel. */
export function buildEEGPanel(panel, { onClose, onDevice } = {}) {
  if (!panel) return null;
  const doc = panel.ownerDocument;
  panel.textContent = '';

  const close = el(doc, 'button', { type: 'button', class: 'panel-close', 'aria-label': '关闭', text: '✕' });
  close.addEventListener('click', () => onClose?.());
  const status = el(doc, 'div', { id: 'eeg-status', class: 'eeg-status', text: '⚪ 未启动' });
  const devices = el(doc, 'div', { class: 'eeg-devices' }, DEVICES.map(([device, label]) =>
    el(doc, 'button', { type: 'button', class: 'eeg-dev-btn', dataset: { device }, text: label })));
  for (const button of devices.children) button.addEventListener('click', () => onDevice?.(button.dataset.device, button));
  const profileDesc = el(doc, 'span', { id: 'eeg-profile-desc', text: '' });
  const wave = el(doc, 'canvas', { id: 'eeg-wave-canvas', width: '280', height: '200' });
  const spectrum = el(doc, 'canvas', { id: 'eeg-spectrum-canvas', width: '280', height: '80' });

  const bandRows = BAND_NAMES.map((band) => {
    const info = EEG_SIM_BANDS[band];
    const fill = el(doc, 'div', { class: 'eeg-bar-fill', style: { background: info.color } });
    const pct = el(doc, 'span', { class: 'eeg-pct', text: '' });
    const row = el(doc, 'li', { class: 'eeg-band-row', title: info.desc, dataset: { band } }, [
      el(doc, 'span', { class: 'eeg-dot', style: { background: info.color } }),
      el(doc, 'span', { text: info.label.split(' ')[0] }),
      el(doc, 'div', { class: 'eeg-bar' }, [fill]),
      pct,
    ]);
    return { row, fill, pct, shown: -1 };
  });
  const bands = el(doc, 'ul', { id: 'eeg-bands', class: 'eeg-bands' }, bandRows.map((r) => r.row));

  const quality = el(doc, 'div', { id: 'eeg-quality', class: 'eeg-quality' }, [
    el(doc, 'div', { text: '信号质量' }),
    ...QUALITY.map(([name, value]) => el(doc, 'div', { class: 'eeg-quality-row' }, [
      el(doc, 'span', { text: name }),
      el(doc, 'div', { class: 'eeg-bar' }, [el(doc, 'div', { class: 'eeg-quality-fill', style: { width: `${value}%` } })]),
      el(doc, 'span', { class: 'eeg-pct', text: `${value}%` }),
    ])),
  ]);
  quality.hidden = true;

  panel.append(
    close,
    el(doc, 'h3', { class: 'eeg-title', text: '📡 EEG 脑电监测' }),
    status,
    devices,
    el(doc, 'div', { class: 'eeg-profile' }, [doc.createTextNode('脑电特征: '), profileDesc]),
    wave,
    spectrum,
    bands,
    quality,
  );

  const waveCtx = wave.getContext?.('2d') || null;
  const spectrumCtx = spectrum.getContext?.('2d') || null;

  return {
    panel,
    /** Open and on screen: the only time the per-frame refresh does any work. */
    isVisible() {
      return panel.classList.contains('active') && !doc.hidden;
    },
    setStatus(text, color) {
      status.textContent = text;
      if (color) status.style.color = color;
    },
    setQualityVisible(on) {
      quality.hidden = !on;
    },
    highlightDevice(device) {
      for (const button of devices.children) button.classList.toggle('active', button.dataset.device === device);
    },
    setProfileDescription(text) {
      profileDesc.textContent = text;
    },
    /** Redraws canvases and band values (band text only where the shown percentage changed). */
    draw(channels, rings, levels) {
      if (waveCtx) drawTraces(waveCtx, wave.width, wave.height, channels, rings);
      if (spectrumCtx) drawSpectrum(spectrumCtx, spectrum.width, spectrum.height, levels);
      bandRows.forEach((r, i) => {
        const pct = levelPercent(levels[i]);
        if (pct === r.shown) return;
        r.shown = pct;
        r.fill.style.width = `${pct}%`;
        r.pct.textContent = `${pct}%`;
      });
    },
  };
}
