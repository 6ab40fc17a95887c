// The disorder signatures the analysis matches against, in library order. Each holds
// name, ref (the clinical EEG finding shown with a match), bands (expected deviation of each
// band's relative power from the even share 0.2, signed) and cog (expected direction and size
// of each cognitive dimension). "normal" is the healthy reference, scored separately. Data only.

export const PATHOLOGY_SIGNATURES = {
  alzheimer: {
    name: '阿尔茨海默病', ref: '海马萎缩, 后部慢波化, θ波弥漫性增多',
    bands: { delta: 0.2, theta: 0.25, alpha: -0.3, beta: -0.25, gamma: -0.25 },
    cog: { attention: -0.4, relaxation: -0.15, fatigue: 0.5, stress: 0.05, workingMemory: -0.45, executiveFunction: -0.5, emotionalStability: -0.2 },
  },
  parkinson: {
    name: '帕金森病', ref: '黑质多巴胺神经元丢失, β振荡增强, 微震颤',
    bands: { delta: 0.1, theta: -0.1, alpha: -0.15, beta: 0.2, gamma: -0.05 },
    cog: { attention: -0.2, relaxation: 0.1, fatigue: 0.4, stress: 0.15, workingMemory: -0.2, executiveFunction: -0.25, emotionalStability: -0.15 },
  },
  huntington: {
    name: '亨廷顿病', ref: 'HTT基因CAG重复, 尾壳核萎缩, θ波增多',
    bands: { delta: 0.1, theta: 0.2, alpha: -0.15, beta: -0.1, gamma: -0.05 },
    cog: { attention: -0.25, relaxation: -0.1, fatigue: 0.35, stress: 0.2, workingMemory: -0.3, executiveFunction: -0.3, emotionalStability: -0.25 },
  },
  als: {
    name: '肌萎缩侧索硬化', ref: '上下运动神经元退行, β高频成分增加',
    bands: { delta: 0.05, theta: 0.05, alpha: -0.1, beta: 0.15, gamma: 0.1 },
    cog: { attention: -0.1, relaxation: -0.05, fatigue: 0.45, stress: 0.2, workingMemory: -0.1, executiveFunction: -0.15, emotionalStability: -0.05 },
  },
  frontotemporal_dementia: {
    name: '额颞叶痴呆', ref: '额叶颞叶局限性萎缩, 双侧额叶δ波',
    bands: { delta: 0.25, theta: 0.15, alpha: -0.2, beta: -0.25, gamma: -0.15 },
    cog: { attention: -0.35, relaxation: -0.1, fatigue: 0.4, stress: 0.1, workingMemory: -0.4, executiveFunction: -0.5, emotionalStability: -0.15 },
  },
  lewy_body_dementia: {
    name: '路易体痴呆', ref: 'α-突触核蛋白沉积, θ波增多+阵发慢波',
    bands: { delta: 0.15, theta: 0.2, alpha: -0.2, beta: -0.15, gamma: -0.1 },
    cog: { attention: -0.3, relaxation: -0.15, fatigue: 0.35, stress: 0.15, workingMemory: -0.35, executiveFunction: -0.4, emotionalStability: -0.2 },
  },
  multiple_system_atrophy: {
    name: '多系统萎缩', ref: 'α-突触核蛋白多系统受累, β波异常+肌电干扰',
    bands: { delta: 0.1, theta: 0.1, alpha: -0.15, beta: 0.15, gamma: 0.05 },
    cog: { attention: -0.2, relaxation: -0.1, fatigue: 0.4, stress: 0.15, workingMemory: -0.25, executiveFunction: -0.25, emotionalStability: -0.1 },
  },
  creutzfeldt_jakob: {
    name: '克雅病', ref: '朊蛋白异常折叠, 周期性尖慢复合波(PSWC)',
    bands: { delta: 0.35, theta: 0.1, alpha: -0.3, beta: -0.2, gamma: 0.05 },
    cog: { attention: -0.45, relaxation: -0.2, fatigue: 0.6, stress: 0.1, workingMemory: -0.5, executiveFunction: -0.5, emotionalStability: -0.3 },
  },
  stroke: {
    name: '缺血性卒中', ref: 'MCA供血区梗死, 患侧δ波增多',
    bands: { delta: 0.3, theta: 0.2, alpha: -0.25, beta: -0.2, gamma: -0.1 },
    cog: { attention: -0.35, relaxation: -0.15, fatigue: 0.45, stress: 0.15, workingMemory: -0.35, executiveFunction: -0.4, emotionalStability: -0.2 },
  },
  hemorrhagic_stroke: {
    name: '出血性卒中', ref: '脑实质出血, 血肿侧δ/θ波, 高颅压',
    bands: { delta: 0.35, theta: 0.25, alpha: -0.3, beta: -0.2, gamma: -0.15 },
    cog: { attention: -0.4, relaxation: -0.2, fatigue: 0.5, stress: 0.25, workingMemory: -0.4, executiveFunction: -0.45, emotionalStability: -0.3 },
  },
  vascular_dementia: {
    name: '血管性痴呆', ref: '反复腔梗, 弥漫性慢波, 白质缺血',
    bands: { delta: 0.2, theta: 0.2, alpha: -0.2, beta: -0.15, gamma: -0.1 },
    cog: { attention: -0.3, relaxation: -0.1, fatigue: 0.4, stress: 0.1, workingMemory: -0.35, executiveFunction: -0.35, emotionalStability: -0.15 },
  },
  cerebral_small_vessel: {
    name: '脑小血管病', ref: '小动脉硬化, 白质高信号, 额枕θ波增多',
    bands: { delta: 0.1, theta: 0.2, alpha: -0.1, beta: -0.1, gamma: -0.05 },
    cog: { attention: -0.2, relaxation: -0.05, fatigue: 0.35, stress: 0.1, workingMemory: -0.2, executiveFunction: -0.25, emotionalStability: -0.1 },
  },
  epilepsy: {
    name: '颞叶癫痫', ref: '颞叶癫痫灶异常放电, 棘波放电',
    bands: { delta: 0.1, theta: -0.15, alpha: -0.2, beta: 0.1, gamma: 0.3 },
    cog: { attention: -0.2, relaxation: -0.2, fatigue: 0.2, stress: 0.3, workingMemory: -0.25, executiveFunction: -0.2, emotionalStability: -0.1 },
  },
  generalized_epilepsy: {
    name: '全面性癫痫', ref: '全脑同步异常放电, 全面性棘慢波',
    bands: { delta: 0.15, theta: -0.1, alpha: -0.25, beta: 0.15, gamma: 0.35 },
    cog: { attention: -0.3, relaxation: -0.25, fatigue: 0.25, stress: 0.35, workingMemory: -0.3, executiveFunction: -0.3, emotionalStability: -0.15 },
  },
  status_epilepticus: {
    name: '癫痫持续状态', ref: '持续痫性发作>30min, 持续性棘波暴发',
    bands: { delta: 0.2, theta: -0.2, alpha: -0.3, beta: 0.2, gamma: 0.4 },
    cog: { attention: -0.4, relaxation: -0.3, fatigue: 0.5, stress: 0.45, workingMemory: -0.4, executiveFunction: -0.4, emotionalStability: -0.25 },
  },
  depression: {
    name: '重度抑郁障碍', ref: '前额叶代谢低下, 5-HT/NE异常, α不对称',
    bands: { delta: 0.15, theta: 0.1, alpha: -0.2, beta: -0.25, gamma: -0.15 },
    cog: { attention: -0.3, relaxation: -0.2, fatigue: 0.4, stress: 0.1, workingMemory: -0.25, executiveFunction: -0.25, emotionalStability: -0.4 },
  },
  schizophrenia: {
    name: '精神分裂症', ref: '多巴胺功能异常, β波活动增强, 前额叶连接失调',
    bands: { delta: -0.05, theta: 0.05, alpha: -0.15, beta: 0.25, gamma: 0.15 },
    cog: { attention: -0.3, relaxation: -0.15, fatigue: 0.25, stress: 0.35, workingMemory: -0.35, executiveFunction: -0.35, emotionalStability: -0.2 },
  },
  bipolar: {
    name: '双相情感障碍', ref: '情绪调控环路失调, α波前额不对称',
    bands: { delta: 0.05, theta: 0.1, alpha: -0.2, beta: 0.1, gamma: 0.05 },
    cog: { attention: -0.15, relaxation: -0.25, fatigue: 0.3, stress: 0.35, workingMemory: -0.2, executiveFunction: -0.2, emotionalStability: -0.5 },
  },
  ocd: {
    name: '强迫症', ref: '皮质-纹状体-丘脑环路异常, 额叶β波增强',
    bands: { delta: -0.1, theta: -0.05, alpha: -0.15, beta: 0.2, gamma: 0.1 },
    cog: { attention: 0.2, relaxation: -0.3, fatigue: 0.25, stress: 0.4, workingMemory: -0.1, executiveFunction: -0.05, emotionalStability: -0.3 },
  },
  ptsd: {
    name: '创伤后应激障碍', ref: '杏仁核高反应, α波减弱+不对称',
    bands: { delta: 0.1, theta: 0.1, alpha: -0.25, beta: 0.1, gamma: 0.1 },
    cog: { attention: -0.15, relaxation: -0.35, fatigue: 0.3, stress: 0.5, workingMemory: -0.2, executiveFunction: -0.15, emotionalStability: -0.45 },
  },
  adhd: {
    name: '注意缺陷多动障碍', ref: '前额叶激活不足, 多巴胺功能不足, θ/β比值增高',
    bands: { delta: 0.1, theta: 0.25, alpha: -0.05, beta: -0.2, gamma: -0.1 },
    cog: { attention: -0.4, relaxation: 0.1, fatigue: 0.2, stress: 0.15, workingMemory: -0.45, executiveFunction: -0.4, emotionalStability: -0.15 },
  },
  glioblastoma: {
    name: '胶质母细胞瘤', ref: 'WHO IV级恶性胶质瘤, 肿瘤侧δ波, 占位效应',
    bands: { delta: 0.3, theta: 0.15, alpha: -0.25, beta: -0.2, gamma: -0.1 },
    cog: { attention: -0.35, relaxation: -0.15, fatigue: 0.45, stress: 0.2, workingMemory: -0.4, executiveFunction: -0.4, emotionalStability: -0.2 },
  },
  meningioma: {
    name: '脑膜瘤', ref: '脑膜来源良性肿瘤, 受压区域δ波, 轻占位',
    bands: { delta: 0.2, theta: 0.1, alpha: -0.15, beta: -0.1, gamma: -0.05 },
    cog: { attention: -0.2, relaxation: -0.1, fatigue: 0.3, stress: 0.15, workingMemory: -0.2, executiveFunction: -0.2, emotionalStability: -0.1 },
  },
  meningitis: {
    name: '脑膜炎', ref: '脑膜炎症+脑脊液异常, 弥漫性慢波',
    bands: { delta: 0.25, theta: 0.15, alpha: -0.2, beta: -0.15, gamma: -0.1 },
    cog: { attention: -0.3, relaxation: -0.15, fatigue: 0.5, stress: 0.3, workingMemory: -0.3, executiveFunction: -0.3, emotionalStability: -0.25 },
  },
  encephalitis: {
    name: '病毒性脑炎', ref: '脑实质病毒感染, 周期性偏侧放电, 弥漫慢波',
    bands: { delta: 0.3, theta: 0.2, alpha: -0.25, beta: -0.15, gamma: 0.05 },
    cog: { attention: -0.35, relaxation: -0.2, fatigue: 0.55, stress: 0.35, workingMemory: -0.35, executiveFunction: -0.35, emotionalStability: -0.3 },
  },
  autism: {
    name: '孤独症谱系障碍', ref: '社交脑区连接异常, γ波异常+连接减弱',
    bands: { delta: 0.1, theta: 0.05, alpha: -0.1, beta: -0.05, gamma: 0.2 },
    cog: { attention: -0.15, relaxation: -0.1, fatigue: 0.2, stress: 0.25, workingMemory: 0.1, executiveFunction: -0.15, emotionalStability: -0.2 },
  },
  hydrocephalus: {
    name: '脑积水', ref: '脑脊液积聚脑室扩大, θ波增多, 认知下降',
    bands: { delta: 0.15, theta: 0.2, alpha: -0.15, beta: -0.15, gamma: -0.1 },
    cog: { attention: -0.3, relaxation: -0.1, fatigue: 0.4, stress: 0.1, workingMemory: -0.3, executiveFunction: -0.3, emotionalStability: -0.1 },
  },
  chiari: {
    name: '小脑扁桃体下疝', ref: '后颅窝容积小, 扁桃体下疝, 后颅窝α减弱',
    bands: { delta: 0.1, theta: 0.1, alpha: -0.2, beta: -0.05, gamma: -0.05 },
    cog: { attention: -0.15, relaxation: -0.1, fatigue: 0.3, stress: 0.15, workingMemory: -0.15, executiveFunction: -0.15, emotionalStability: -0.15 },
  },
  concussion: {
    name: '脑震荡', ref: '轻度创伤性脑损伤, 额颞叶挫伤, 急性δ波',
    bands: { delta: 0.2, theta: 0.1, alpha: -0.15, beta: -0.1, gamma: -0.05 },
    cog: { attention: -0.3, relaxation: -0.1, fatigue: 0.35, stress: 0.1, workingMemory: -0.3, executiveFunction: -0.25, emotionalStability: -0.15 },
  },
  chronic_traumatic_encephalopathy: {
    name: '慢性创伤性脑病', ref: '反复头部撞击致tau沉积, 弥漫性θ波',
    bands: { delta: 0.15, theta: 0.2, alpha: -0.2, beta: -0.1, gamma: -0.05 },
    cog: { attention: -0.3, relaxation: -0.15, fatigue: 0.4, stress: 0.2, workingMemory: -0.35, executiveFunction: -0.35, emotionalStability: -0.25 },
  },
  multiple_sclerosis: {
    name: '多发性硬化', ref: '免疫介导的髓鞘脱失, θ波局灶性增多',
    bands: { delta: 0.1, theta: 0.15, alpha: -0.15, beta: -0.05, gamma: 0.05 },
    cog: { attention: -0.2, relaxation: -0.1, fatigue: 0.45, stress: 0.2, workingMemory: -0.25, executiveFunction: -0.2, emotionalStability: -0.15 },
  },
  migraine: {
    name: '偏头痛', ref: '三叉神经血管激活, α波减弱(先兆期), CSD扩散',
    bands: { delta: 0.05, theta: 0.05, alpha: -0.2, beta: 0.1, gamma: 0.05 },
    cog: { attention: -0.1, relaxation: -0.15, fatigue: 0.3, stress: 0.35, workingMemory: -0.15, executiveFunction: -0.1, emotionalStability: -0.2 },
  },
  narcolepsy: {
    name: '发作性睡病', ref: '下丘脑分泌素缺失, α波减弱+REM异常, 日间嗜睡',
    bands: { delta: 0.1, theta: 0.05, alpha: -0.2, beta: -0.1, gamma: -0.05 },
    cog: { attention: -0.25, relaxation: 0.2, fatigue: 0.55, stress: 0.05, workingMemory: -0.2, executiveFunction: -0.15, emotionalStability: -0.1 },
  },
  anxiety: {
    name: '广泛性焦虑障碍', ref: '前额叶β活动增高, α功率下降, 过度警觉',
    bands: { delta: -0.1, theta: -0.05, alpha: -0.25, beta: 0.2, gamma: 0.15 },
    cog: { attention: 0.1, relaxation: -0.4, fatigue: 0.3, stress: 0.5, workingMemory: -0.15, executiveFunction: -0.1, emotionalStability: -0.45 },
  },
  insomnia: {
    name: '失眠障碍', ref: 'β活动增高, δ活动下降, 过度觉醒, 入睡困难',
    bands: { delta: -0.2, theta: -0.1, alpha: -0.15, beta: 0.2, gamma: 0.1 },
    cog: { attention: -0.15, relaxation: -0.3, fatigue: 0.35, stress: 0.25, workingMemory: -0.2, executiveFunction: -0.1, emotionalStability: -0.3 },
  },
  normal: {
    name: '正常', ref: '',
    bands: { delta: 0, theta: 0, alpha: 0, beta: 0, gamma: 0 },
    cog: { attention: 0, relaxation: 0, fatigue: 0, stress: 0, workingMemory: 0, executiveFunction: 0, emotionalStability: 0 },
  },
};
