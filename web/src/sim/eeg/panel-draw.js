// Canvas drawing of the EEG panel: scrolling traces that fade, and the band spectrum.
import { EEG_SIM_BANDS, BAND_NAMES } from './bands.js';

const TRACE_COLORS = { frontal: '#e74c3c', motor: '#3498db', parietal: '#2ecc71' };

/** Traces of the channels' sample rings, one row per channel. */
export function drawTraces(ctx, width, height, channels, rings) {
  ctx.fillStyle = 'rgba(8, 8, 16, 0.3)';
  ctx.fillRect(0, 0, width, height);
  const rowHeight = height / channels.length;
  channels.forEach((channel, row) => {
    const centre = rowHeight * row + rowHeight / 2;
    ctx.strokeStyle = 'rgba(255, 255, 255, 0.06)';
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(0, centre);
    ctx.lineTo(width, centre);
    ctx.stroke();

    const ring = rings[row];
    const dx = ring.length > 1 ? width / (ring.length - 1) : 0;
    ctx.strokeStyle = TRACE_COLORS[channel.region] || '#9b59b6';
    ctx.lineWidth = 1.2;
    ctx.beginPath();
    for (let k = 0; k < ring.length; k++) {
      const y = centre - ring[k] * 0.35 * rowHeight;
      if (k === 0) ctx.moveTo(0, y);
      else ctx.lineTo(k * dx, y);
    }
    ctx.stroke();

    ctx.fillStyle = 'rgba(220, 226, 240, 0.75)';
    ctx.font = '9px monospace';
    ctx.textBaseline = 'top';
    ctx.fillText(channel.label, 3, rowHeight * row + 2);
  });
}

/** Five bars, one per band, with the band's short label under each. */
export function drawSpectrum(ctx, width, height, levels) {
  ctx.fillStyle = 'rgba(8, 8, 16, 0.15)';
  ctx.fillRect(0, 0, width, height);
  const slot = width / BAND_NAMES.length;
  BAND_NAMES.forEach((band, i) => {
    const info = EEG_SIM_BANDS[band];
    const barHeight = Math.min(levels[i] * 0.8 * height, 0.9 * height);
    const x = i * slot + 2;
    const top = height - barHeight;
    const gradient = ctx.createLinearGradient(0, top, 0, height);
    gradient.addColorStop(0, info.color);
    gradient.addColorStop(1, 'rgba(0, 0, 0, 0)');
    ctx.fillStyle = gradient;
    ctx.fillRect(x, top, slot - 4, barHeight);
    ctx.fillStyle = 'rgba(230, 234, 245, 0.85)';
    ctx.font = '8px sans-serif';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'bottom';
    ctx.fillText(info.label.split(' ')[0], i * slot + slot / 2, height - 1);
    ctx.textAlign = 'start';
  });
}

/** The share shown for a band level: min(level / 2 × 100, 100), rounded. */
export function levelPercent(level) {
  return Math.round(Math.min((level / 2) * 100, 100));
}
