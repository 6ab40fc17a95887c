// The five EEG bands in the three forms the page uses. Data only.

/** Panel simulator: synthesis frequency and base amplitude, colour, label, meaning. */
export const EEG_SIM_BANDS = {
  delta: { range: [0.5, 4], freq: 2, amp: 1, color: '#e74c3c', label: 'δ Delta', desc: '深度睡眠' },
  theta: { range: [4, 8], freq: 6, amp: 0.6, color: '#f39c12', label: 'θ Theta', desc: '冥想/困倦' },
  alpha: { range: [8, 13], freq: 10, amp: 0.8, color: '#2ecc71', label: 'α Alpha', desc: '放松/闭眼' },
  beta: { range: [13, 30], freq: 20, amp: 0.4, color: '#3498db', label: 'β Beta', desc: '专注/思考' },
  gamma: { range: [30, 100], freq: 40, amp: 0.2, color: '#9b59b6', label: 'γ Gamma', desc: '高级认知' },
};

export const BAND_NAMES = ['delta', 'theta', 'alpha', 'beta', 'gamma'];

/** Device analysis (delta starts at 1 Hz here); a bin belongs to a band when min ≤ f < max. */
export const EEG_ANALYSIS_BANDS = {
  delta: { min: 1, max: 4, label: 'Delta', color: '#6c5ce7', desc: '深度睡眠' },
  theta: { min: 4, max: 8, label: 'Theta', color: '#0984e3', desc: '冥想/困倦' },
  alpha: { min: 8, max: 13, label: 'Alpha', color: '#00b894', desc: '放松/闭眼' },
  beta: { min: 13, max: 30, label: 'Beta', color: '#fdcb6e', desc: '专注/思考' },
  gamma: { min: 30, max: 100, label: 'Gamma', color: '#e17055', desc: '高级认知' },
};

/** Rows returned by the analysis getters. */
export const EEG_DISPLAY_BANDS = {
  delta: { min: 0.5, max: 4, label: 'δ Delta (0.5-4Hz)', color: '#e74c3c', desc: '深度睡眠' },
  theta: { min: 4, max: 8, label: 'θ Theta (4-8Hz)', color: '#f39c12', desc: '冥想/困倦' },
  alpha: { min: 8, max: 13, label: 'α Alpha (8-13Hz)', color: '#2ecc71', desc: '放松/闭眼' },
  beta: { min: 13, max: 30, label: 'β Beta (13-30Hz)', color: '#3498db', desc: '专注/思考' },
  gamma: { min: 30, max: 100, label: 'γ Gamma (30-100Hz)', color: '#9b59b6', desc: '高级认知' },
};
