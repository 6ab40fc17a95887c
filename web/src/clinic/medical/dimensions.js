// The seven cognitive dimensions, in display order: key, label, icon, the texts for a
// high and a low value, the short words for the good and the bad side, and whether a
// high value is bad (fatigue, stress). Data only.

export const COGNITIVE_DIMENSIONS = [
  { key: 'attention', label: '注意力', longLabel: '注意力', icon: '🎯', high: '集中、目标导向', low: '涣散、易分心', good: '集中', bad: '涣散', highIsBad: false },
  { key: 'relaxation', label: '放松度', longLabel: '放松度', icon: '🧘', high: '放松、平静', low: '紧张、不安', good: '放松', bad: '紧张', highIsBad: false },
  { key: 'fatigue', label: '疲劳度', longLabel: '疲劳度', icon: '😴', high: '疲劳、困倦', low: '精力充沛', good: '精力充沛', bad: '疲劳', highIsBad: true },
  { key: 'stress', label: '压力感', longLabel: '压力感', icon: '⚡', high: '高压、应激', low: '平和', good: '平和', bad: '高压', highIsBad: true },
  { key: 'workingMemory', label: '工作记忆', longLabel: '工作记忆', icon: '💾', high: '良好', low: '减退、健忘', good: '良好', bad: '减退', highIsBad: false },
  { key: 'executiveFunction', label: '执行功能', longLabel: '执行功能', icon: '🧩', high: '规划良好', low: '决策困难', good: '正常', bad: '受损', highIsBad: false },
  { key: 'emotionalStability', label: '情绪稳定', longLabel: '情绪稳定性', icon: '💜', high: '稳定、平和', low: '波动、易激惹', good: '稳定', bad: '波动', highIsBad: false },
];

export const DIMENSION_KEYS = COGNITIVE_DIMENSIONS.map((d) => d.key);

export { BAND_NAMES as BAND_KEYS } from '../../sim/eeg/bands.js';
export const BAND_SYMBOLS = { delta: 'δ', theta: 'θ', alpha: 'α', beta: 'β', gamma: 'γ' };
export const BAND_LABELS = { delta: 'δ Delta', theta: 'θ Theta', alpha: 'α Alpha', beta: 'β Beta', gamma: 'γ Gamma' };
