// EEG findings per disorder, keyed by the disorder ids: the band whose amplitude is
// doubled, the share by which alpha is reduced on F3, the rate of spike-and-wave
// complexes, the gain of the slow background and the finding shown to the user. Data only.

const P = (dominantBand, alphaAsymmetry, spikeRate, noise, desc) => ({ dominantBand, alphaAsymmetry, spikeRate, noise, desc });

export const EEG_PATHOLOGY_PROFILES = {
  normal: P('alpha', 0, 0, 0.1, '正常α节律'),
  alzheimer: P('theta', 0.1, 0, 0.3, 'θ波弥漫性增多'),
  parkinson: P('beta', 0, 0.05, 0.25, 'β波增强+微震颤'),
  huntington: P('theta', 0.15, 0, 0.25, 'θ波增多+弥散性慢波'),
  als: P('beta', 0, 0.05, 0.2, 'β波高频成分增加'),
  frontotemporal_dementia: P('delta', 0.2, 0, 0.35, '双侧额叶δ波'),
  lewy_body_dementia: P('theta', 0.1, 0.02, 0.3, 'θ波增多+阵发慢波'),
  multiple_system_atrophy: P('beta', 0, 0.03, 0.25, 'β波异常+肌电干扰'),
  creutzfeldt_jakob: P('delta', 0, 0.9, 0.5, '周期性尖慢复合波(PSWC)'),
  stroke: P('delta', 0.3, 0, 0.4, '患侧δ波增多'),
  hemorrhagic_stroke: P('delta', 0.4, 0.05, 0.45, '血肿侧δ/θ波'),
  vascular_dementia: P('theta', 0.2, 0, 0.3, '弥漫性慢波'),
  cerebral_small_vessel: P('theta', 0.1, 0, 0.25, '额枕θ波增多'),
  epilepsy: P('delta', 0, 0.8, 0.5, '棘波放电'),
  generalized_epilepsy: P('delta', 0, 0.9, 0.6, '全面性棘慢波'),
  status_epilepticus: P('delta', 0, 1, 0.7, '持续性棘波暴发'),
  depression: P('alpha', 0.5, 0, 0.2, '前额叶α不对称'),
  schizophrenia: P('beta', 0.3, 0, 0.25, 'β波活动增强'),
  bipolar: P('alpha', 0.35, 0, 0.2, 'α波前额不对称'),
  ocd: P('beta', 0.2, 0, 0.2, '额叶β波增强'),
  ptsd: P('alpha', 0.4, 0, 0.25, 'α波减弱+不对称'),
  adhd: P('theta', 0, 0, 0.2, 'θ/β比值增高'),
  glioblastoma: P('delta', 0.3, 0.02, 0.35, '肿瘤侧δ波'),
  meningioma: P('delta', 0.25, 0, 0.3, '受压区域δ波'),
  meningitis: P('delta', 0, 0.05, 0.4, '弥漫性慢波'),
  encephalitis: P('delta', 0, 0.1, 0.45, '周期性偏侧放电'),
  autism: P('gamma', 0, 0, 0.15, 'γ波异常+连接减弱'),
  hydrocephalus: P('theta', 0, 0, 0.2, 'θ波增多'),
  chiari: P('alpha', 0, 0, 0.2, '后颅窝α波减弱'),
  concussion: P('delta', 0, 0, 0.3, '急性创伤δ波'),
  chronic_traumatic_encephalopathy: P('theta', 0.15, 0, 0.3, '弥漫性θ波'),
  multiple_sclerosis: P('theta', 0, 0.02, 0.2, 'θ波局灶性增多'),
  migraine: P('alpha', 0, 0, 0.15, 'α波减弱(先兆期)'),
  narcolepsy: P('alpha', 0, 0, 0.15, 'α波减弱+REM异常'),
};

/** The profile of a disorder id; unknown ids use the normal profile. */
export function profileFor(id) {
  return Object.hasOwn(EEG_PATHOLOGY_PROFILES, id) ? EEG_PATHOLOGY_PROFILES[id] : EEG_PATHOLOGY_PROFILES.normal;
}
