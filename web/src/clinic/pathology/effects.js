// What a disorder change does outside the 3D overlay: the bleeding of the vasculature for
// the two strokes, and the EEG panel simulator's profile.
import { setEEGPathology } from '../../sim/eeg/panel-simulator.js';

export const BLEEDING_DISEASES = ['stroke', 'hemorrhagic_stroke'];

// The vasculature module joins the build later; until then there is no bleeding to show.
const vasculature = Object.values(import.meta.glob('../../scene/vasculature/index.js', { eager: true }))[0] || null;

const sinks = {
  setBleeding: typeof vasculature?.setBleeding === 'function' ? vasculature.setBleeding : null,
  setEEGPathology,
};

/** Tests replace the sinks: {setBleeding, setEEGPathology}; null leaves one out. */
export function setEffectSinks(next) {
  Object.assign(sinks, next);
}

export function applyPathologyEffects(id) {
  const bleeding = BLEEDING_DISEASES.includes(id);
  try {
    sinks.setBleeding?.(bleeding);
  } catch (err) {
    console.warn('[Pathology] 出血效果切换失败', err);
  }
  try {
    sinks.setEEGPathology?.(id || 'normal');
  } catch (err) {
    console.warn('[Pathology] EEG 配置切换失败', err);
  }
  return { bleeding, eegProfile: id || 'normal' };
}
