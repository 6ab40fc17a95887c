// Clinical reference tables: band ratios, sub-bands, age norms, the hemispheric split,
// band-to-region hints and trend texts. Data only.

import { BAND_NAMES as BANDS } from '../../sim/eeg/bands.js';

export { BANDS };

export const BAND_RATIO_RULES = {
  thetaBeta: { num: ['theta'], den: ['beta'], clinical: 'θ/β比值增高提示注意力缺陷(ADHD)，正常成人<2.0', low: 0.5, lowLabel: '偏低', normal: 2, highLabel: '偏高(ADHD?)' },
  alphaDelta: { num: ['alpha'], den: ['delta'], clinical: 'α/δ下降提示意识水平降低，可见于脑病、痴呆', low: 1, lowLabel: '偏低(脑病?)', normal: 2.5, highLabel: '良好' },
  betaAlpha: { num: ['beta'], den: ['alpha'], clinical: 'β/α增高提示过度警觉、焦虑状态', low: 0.3, lowLabel: '偏低', normal: 0.8, highLabel: '偏高(焦虑?)' },
  slowFast: { num: ['delta', 'theta'], den: ['alpha', 'beta'], clinical: '慢波/快波比增高提示脑功能减退、弥漫性脑病', low: 0.3, lowLabel: '良好', normal: 0.8, highLabel: '偏高(脑功能↓)' },
  gammaAlpha: { num: ['gamma'], den: ['alpha'], clinical: 'γ/α比值反映高级认知加工效率', low: 0.05, lowLabel: '偏低', normal: 0.2, highLabel: '高认知活动' },
};

export const SUB_BANDS = {
  delta: [
    { id: 'delta1', share: 0.6, range: [0.5, 2], label: '慢δ', role: '深度睡眠(N3)' },
    { id: 'delta2', share: 0.4, range: [2, 4], label: '快δ', role: '睡眠-觉醒过渡' },
  ],
  theta: [
    { id: 'theta1', share: 0.6, range: [4, 6], label: '慢θ', role: '困倦/浅睡' },
    { id: 'theta2', share: 0.4, range: [6, 8], label: '快θ', role: '记忆编码/海马' },
  ],
  alpha: [
    { id: 'alpha1', share: 0.55, range: [8, 10], label: '低α', role: '放松/闭眼(枕叶)' },
    { id: 'alpha2', share: 0.35, range: [10, 12], label: '高α', role: '语义记忆/注意抑制' },
    { id: 'alpha3', share: 0.1, range: [12, 13], label: 'μ节律', role: '感觉运动静息' },
  ],
  beta: [
    { id: 'beta1', share: 0.45, range: [13, 18], label: '低β', role: '警觉/注意' },
    { id: 'beta2', share: 0.35, range: [18, 22], label: '中β', role: '主动思考/焦虑' },
    { id: 'beta3', share: 0.2, range: [22, 30], label: '高β', role: '紧张/过度警觉' },
  ],
  gamma: [
    { id: 'gamma1', share: 0.65, range: [30, 45], label: '低γ', role: '跨模态整合' },
    { id: 'gamma2', share: 0.35, range: [45, 80], label: '高γ', role: '高级认知/意识' },
  ],
};

const norm = (label, pairs) => ({ label, ...Object.fromEntries(BANDS.map((b, i) => [b, { mean: pairs[i][0], sd: pairs[i][1] }])) });
export const AGE_NORMS = {
  child_6_12: norm('儿童 (6-12岁)', [[0.35, 0.08], [0.22, 0.06], [0.18, 0.05], [0.15, 0.04], [0.1, 0.03]]),
  adolescent_13_17: norm('青少年 (13-17岁)', [[0.25, 0.07], [0.18, 0.05], [0.25, 0.06], [0.2, 0.05], [0.12, 0.04]]),
  adult_18_40: norm('成人 (18-40岁)', [[0.18, 0.05], [0.15, 0.04], [0.3, 0.07], [0.22, 0.05], [0.15, 0.04]]),
  adult_41_60: norm('中年 (41-60岁)', [[0.2, 0.06], [0.16, 0.04], [0.28, 0.07], [0.21, 0.05], [0.15, 0.04]]),
  senior_61_plus: norm('老年 (61+岁)', [[0.25, 0.07], [0.19, 0.05], [0.22, 0.06], [0.19, 0.05], [0.15, 0.05]]),
};
export const NORM_GROUP = 'adult_18_40';

export const LATERALITY_SPLIT = {
  delta: [0.48, 0.52], theta: [0.47, 0.53], alpha: [0.52, 0.48], beta: [0.53, 0.47], gamma: [0.51, 0.49],
};

export const BAND_REGION_HINTS = {
  delta: ['前额叶', '基底前脑', '丘脑'],
  theta: ['海马', '扣带回', '内侧颞叶'],
  alpha: ['枕叶', '顶叶', '感觉运动区'],
  beta: ['运动前区', '运动皮质', '前额叶背外侧'],
  gamma: ['视觉皮质', '海马CA1', '前额叶'],
};

export const TREND_TEXTS = {
  delta: { rising: 'δ波上升→可能睡眠压力增加', falling: 'δ波下降→深度睡眠减少', stable: 'δ波稳定' },
  theta: { rising: 'θ波上升→可能困倦/冥想状态', falling: 'θ波下降→警觉度提升', stable: 'θ波稳定' },
  alpha: { rising: 'α波上升→放松度增加', falling: 'α波下降→可能焦虑/睁眼', stable: 'α波稳定' },
  beta: { rising: 'β波上升→认知活跃/可能焦虑', falling: 'β波下降→注意力下降', stable: 'β波稳定' },
  gamma: { rising: 'γ波上升→高级认知加工', falling: 'γ波下降→认知整合减弱', stable: 'γ波稳定' },
};

export const SEVERITY_LEVELS = [
  { below: 0.2, level: 'trace', description: '微量异常信号', recommendation: '建议定期监测，无需干预' },
  { below: 0.35, level: 'mild', description: '轻度异常模式', recommendation: '建议临床随访观察' },
  { below: 0.55, level: 'moderate', description: '中度异常模式', recommendation: '建议进一步临床检查' },
  { below: 0.75, level: 'significant', description: '显著异常信号', recommendation: '强烈建议专业医疗评估' },
  { below: Infinity, level: 'severe', description: '重度异常信号', recommendation: '请尽快就医进行专业诊断' },
];

export const MRI_DISEASES = ['glioblastoma', 'meningioma', 'stroke', 'hemorrhagic_stroke', 'hydrocephalus', 'multiple_sclerosis'];
