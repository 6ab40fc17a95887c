// The disorder catalogue, in panel order, keyed by id. Each record: name, icon, category
// (a category id; empty for normal), desc, regions {regionId: {severity 0..1, type, desc}},
// symptoms (four texts; none for normal) and the lesion colour. Data only.

export const DISEASES = {
  normal: {
    name: '正常大脑', icon: '✅', category: '', desc: '健康成人脑，无异常',
    regions: {},
    color: 0x4f8fff,
  },
  alzheimer: {
    name: '阿尔茨海默病', icon: '🟡', category: 'neurodegenerative', desc: 'β-淀粉样蛋白沉积+神经纤维缠',
    regions: {
      temporal: { severity: 0.9, type: 'atrophy', desc: '重度萎缩' },
      frontal: { severity: 0.6, type: 'atrophy', desc: '中度萎缩' },
      parietal: { severity: 0.5, type: 'atrophy', desc: '中度萎缩' },
      occipital: { severity: 0.2, type: 'plaque', desc: '轻度斑块沉积' },
    },
    symptoms: ['进行性记忆丧失', '定向障碍', '语言退化', '人格改变'],
    color: 0xffaa00,
  },
  parkinson: {
    name: '帕金森病', icon: '🟤', category: 'neurodegenerative', desc: '黑质致密部多巴胺能神经元丢失',
    regions: {
      motor: { severity: 0.8, type: 'degeneration', desc: '重度变性' },
      brainstem: { severity: 0.9, type: 'degeneration', desc: '重度变性' },
      cerebellum: { severity: 0.4, type: 'compensation', desc: '轻度代偿' },
    },
    symptoms: ['静止性震颤', '肌强直', '运动迟缓', '姿势不稳'],
    color: 0x8b4513,
  },
  huntington: {
    name: '亨廷顿病', icon: '🔶', category: 'neurodegenerative', desc: 'HTT基因CAG重复扩增所致',
    regions: {
      frontal: { severity: 0.6, type: 'atrophy', desc: '中度萎缩' },
      motor: { severity: 0.7, type: 'degeneration', desc: '中度变性' },
      striatum: { severity: 0.9, type: 'degeneration', desc: '重度变性' },
    },
    symptoms: ['舞蹈样不自主运动', '认知下降', '精神症状', '吞咽困难'],
    color: 0xe67e22,
  },
  als: {
    name: '肌萎缩侧索硬化', icon: '🟧', category: 'neurodegenerative', desc: '上下运动神经元进行性退行',
    regions: {
      motor: { severity: 0.9, type: 'degeneration', desc: '重度变性' },
      brainstem: { severity: 0.7, type: 'degeneration', desc: '中度变性' },
    },
    symptoms: ['肌无力', '肌萎缩', '腱反射亢进', '构音障碍'],
    color: 0xff8800,
  },
  frontotemporal_dementia: {
    name: '额颞叶痴呆', icon: '🧡', category: 'neurodegenerative', desc: '额叶颞叶局限性萎缩',
    regions: {
      frontal: { severity: 0.9, type: 'atrophy', desc: '重度萎缩' },
      temporal: { severity: 0.7, type: 'atrophy', desc: '中度萎缩' },
    },
    symptoms: ['人格改变', '语言障碍', '行为异常', '执行力下降'],
    color: 0xff6600,
  },
  lewy_body_dementia: {
    name: '路易体痴呆', icon: '🟠', category: 'neurodegenerative', desc: 'α-突触核蛋白路易体沉积',
    regions: {
      frontal: { severity: 0.6, type: 'degeneration', desc: '中度变性' },
      occipital: { severity: 0.7, type: 'degeneration', desc: '中度变性' },
      brainstem: { severity: 0.8, type: 'degeneration', desc: '重度变性' },
    },
    symptoms: ['波动性认知', '视幻觉', '帕金森样症状', 'REM睡眠障碍'],
    color: 0xff7700,
  },
  multiple_system_atrophy: {
    name: '多系统萎缩', icon: '🔶', category: 'neurodegenerative', desc: 'α-突触核蛋白多系统受累',
    regions: {
      cerebellum: { severity: 0.8, type: 'degeneration', desc: '重度变性' },
      brainstem: { severity: 0.8, type: 'degeneration', desc: '重度变性' },
      motor: { severity: 0.5, type: 'degeneration', desc: '中度变性' },
    },
    symptoms: ['小脑性共济失调', '自主神经功能障碍', '帕金森样症状', '构音障碍'],
    color: 0xcc6600,
  },
  creutzfeldt_jakob: {
    name: '克雅病', icon: '🧫', category: 'neurodegenerative', desc: '朊蛋白PrPSc异常折叠聚集',
    regions: {
      frontal: { severity: 0.6, type: 'degeneration', desc: '中度变性' },
      temporal: { severity: 0.7, type: 'degeneration', desc: '中度变性' },
      occipital: { severity: 0.8, type: 'degeneration', desc: '重度变性' },
      cerebellum: { severity: 0.5, type: 'degeneration', desc: '中度变性' },
    },
    symptoms: ['快速进行性痴呆', '肌阵挛', '共济失调', '视觉障碍'],
    color: 0xcc7733,
  },
  stroke: {
    name: '缺血性卒中', icon: '🔴', category: 'cerebrovascular', desc: 'MCA供血区梗死',
    regions: {
      frontal: { severity: 0.7, type: 'infarction', desc: '中度梗死' },
      motor: { severity: 0.9, type: 'infarction', desc: '重度梗死' },
      parietal: { severity: 0.5, type: 'infarction', desc: '中度梗死' },
      temporal: { severity: 0.3, type: 'ischemia', desc: '轻度缺血' },
    },
    symptoms: ['偏瘫', '失语', '感觉障碍', '视野缺损'],
    color: 0xff3333,
  },
  hemorrhagic_stroke: {
    name: '出血性卒中', icon: '🩸', category: 'cerebrovascular', desc: '脑实质出血/蛛网膜下腔出血',
    regions: {
      frontal: { severity: 0.8, type: 'hemorrhage', desc: '重度出血' },
      temporal: { severity: 0.6, type: 'hemorrhage', desc: '中度出血' },
      brainstem: { severity: 0.7, type: 'hemorrhage', desc: '中度出血' },
    },
    symptoms: ['剧烈头痛', '意识障碍', '恶心呕吐', '神经功能缺损'],
    color: 0xcc0000,
  },
  vascular_dementia: {
    name: '血管性痴呆', icon: '🩸', category: 'cerebrovascular', desc: '反复腔隙性脑梗死导致',
    regions: {
      frontal: { severity: 0.5, type: 'infarction', desc: '中度梗死' },
      parietal: { severity: 0.4, type: 'ischemia', desc: '轻度缺血' },
      subcortical: { severity: 0.6, type: 'ischemia', desc: '中度缺血' },
    },
    symptoms: ['认知波动性下降', '步态异常', '执行功能障碍', '情绪不稳'],
    color: 0xcc3333,
  },
  cerebral_small_vessel: {
    name: '脑小血管病', icon: '🩸', category: 'cerebrovascular', desc: '脑小动脉硬化白质损伤',
    regions: {
      frontal: { severity: 0.5, type: 'ischemia', desc: '中度缺血' },
      subcortical: { severity: 0.6, type: 'ischemia', desc: '中度缺血' },
    },
    symptoms: ['认知缓慢', '步态异常', '尿失禁', '假性延髓麻痹'],
    color: 0xaa2222,
  },
  epilepsy: {
    name: '颞叶癫痫', icon: '⚡', category: 'epilepsy', desc: '颞叶癫痫灶异常放电',
    regions: {
      temporal: { severity: 0.8, type: 'hyperactivity', desc: '重度活动亢进' },
      frontal: { severity: 0.4, type: 'spread', desc: '轻度放电扩散' },
    },
    symptoms: ['癫痫发作', '意识障碍', '自动症', '发作后混乱'],
    color: 0xff00ff,
  },
  generalized_epilepsy: {
    name: '全面性癫痫', icon: '⚡', category: 'epilepsy', desc: '全脑同步异常放电',
    regions: {
      frontal: { severity: 0.7, type: 'hyperactivity', desc: '中度活动亢进' },
      temporal: { severity: 0.6, type: 'hyperactivity', desc: '中度活动亢进' },
      occipital: { severity: 0.5, type: 'hyperactivity', desc: '中度活动亢进' },
    },
    symptoms: ['全身强直阵挛', '意识丧失', '发作后昏睡', '舌咬伤'],
    color: 0xcc00cc,
  },
  status_epilepticus: {
    name: '癫痫持续状态', icon: '⚡', category: 'epilepsy', desc: '持续痫性发作>30分钟',
    regions: {
      frontal: { severity: 0.9, type: 'hyperactivity', desc: '重度活动亢进' },
      temporal: { severity: 0.8, type: 'hyperactivity', desc: '重度活动亢进' },
      motor: { severity: 0.7, type: 'hyperactivity', desc: '中度活动亢进' },
    },
    symptoms: ['持续抽搐', '意识丧失', '呼吸抑制', '代谢紊乱'],
    color: 0xff0066,
  },
  depression: {
    name: '重度抑郁障碍', icon: '🔵', category: 'psychiatric', desc: '5-HT/NE递质异常+边缘系统功能低下',
    regions: {
      frontal: { severity: 0.7, type: 'hypoactivity', desc: '中度活动低下' },
      temporal: { severity: 0.5, type: 'hyperactivity', desc: '中度活动亢进' },
      motor: { severity: 0.3, type: 'hypoactivity', desc: '轻度活动低下' },
    },
    symptoms: ['持续低落', '快感缺失', '认知下降', '精神运动迟滞'],
    color: 0x3366ff,
  },
  schizophrenia: {
    name: '精神分裂症', icon: '💭', category: 'psychiatric', desc: '多巴胺功能异常+前额叶连接失调',
    regions: {
      frontal: { severity: 0.6, type: 'hypoactivity', desc: '中度活动低下' },
      temporal: { severity: 0.5, type: 'hypoactivity', desc: '中度活动低下' },
      hippocampus: { severity: 0.4, type: 'atrophy', desc: '轻度萎缩' },
    },
    symptoms: ['幻觉', '妄想', '思维紊乱', '阴性症状'],
    color: 0x4488cc,
  },
  bipolar: {
    name: '双相情感障碍', icon: '🔮', category: 'psychiatric', desc: '情绪调控环路失调',
    regions: {
      frontal: { severity: 0.5, type: 'dysfunction', desc: '中度功能失调' },
      temporal: { severity: 0.6, type: 'hyperactivity', desc: '中度活动亢进' },
      cingulate: { severity: 0.4, type: 'dysfunction', desc: '轻度功能失调' },
    },
    symptoms: ['躁狂发作', '抑郁发作', '情绪波动', '冲动'],
    color: 0x8866ee,
  },
  ocd: {
    name: '强迫症', icon: '🔄', category: 'psychiatric', desc: '皮质-纹状体-丘脑-皮质环路异常',
    regions: {
      frontal: { severity: 0.6, type: 'hyperactivity', desc: '中度活动亢进' },
      cingulate: { severity: 0.7, type: 'hyperactivity', desc: '中度活动亢进' },
      striatum: { severity: 0.5, type: 'dysfunction', desc: '中度功能失调' },
    },
    symptoms: ['强迫思维', '强迫行为', '焦虑', '完美主义'],
    color: 0x6677dd,
  },
  ptsd: {
    name: '创伤后应激障碍', icon: '💔', category: 'psychiatric', desc: '杏仁核高反应+前额叶抑制减弱',
    regions: {
      temporal: { severity: 0.7, type: 'hyperactivity', desc: '中度活动亢进' },
      frontal: { severity: 0.5, type: 'hypoactivity', desc: '中度活动低下' },
      hippocampus: { severity: 0.4, type: 'atrophy', desc: '轻度萎缩' },
    },
    symptoms: ['创伤再体验', '回避行为', '警觉性增高', '噩梦'],
    color: 0x9966cc,
  },
  adhd: {
    name: '注意缺陷多动障碍', icon: '🎯', category: 'psychiatric', desc: '前额叶多巴胺/NE功能不足',
    regions: {
      frontal: { severity: 0.6, type: 'hypoactivity', desc: '中度活动低下' },
      cingulate: { severity: 0.3, type: 'hypoactivity', desc: '轻度活动低下' },
    },
    symptoms: ['注意力不集中', '多动', '冲动行为', '执行功能差'],
    color: 0x55aaff,
  },
  glioblastoma: {
    name: '胶质母细胞瘤', icon: '🦠', category: 'tumor', desc: 'WHO IV级恶性胶质瘤',
    regions: {
      frontal: { severity: 0.8, type: 'mass_effect', desc: '重度占位效应' },
      temporal: { severity: 0.6, type: 'mass_effect', desc: '中度占位效应' },
    },
    symptoms: ['顽固性头痛', '癫痫发作', '局灶神经体征', '颅内压增高'],
    color: 0xe91e63,
  },
  meningioma: {
    name: '脑膜瘤', icon: '🦠', category: 'tumor', desc: '脑膜来源良性肿瘤',
    regions: {
      frontal: { severity: 0.5, type: 'compression', desc: '中度受压' },
      parietal: { severity: 0.4, type: 'compression', desc: '轻度受压' },
    },
    symptoms: ['头痛', '癫痫', '轻偏瘫', '视力障碍'],
    color: 0xad1457,
  },
  meningitis: {
    name: '脑膜炎', icon: '🦟', category: 'infectious', desc: '脑膜炎症+脑脊液异常',
    regions: {
      frontal: { severity: 0.5, type: 'inflammation', desc: '中度炎症' },
      occipital: { severity: 0.4, type: 'inflammation', desc: '轻度炎症' },
    },
    symptoms: ['发热', '剧烈头痛', '颈强直', '畏光'],
    color: 0xff6f00,
  },
  encephalitis: {
    name: '病毒性脑炎', icon: '🦟', category: 'infectious', desc: '脑实质病毒感染+炎症',
    regions: {
      temporal: { severity: 0.7, type: 'inflammation', desc: '中度炎症' },
      frontal: { severity: 0.5, type: 'inflammation', desc: '中度炎症' },
    },
    symptoms: ['发热', '抽搐', '意识障碍', '精神行为异常'],
    color: 0xcc5500,
  },
  autism: {
    name: '孤独症谱系障碍', icon: '🧩', category: 'developmental', desc: '社交脑区连接异常+感觉处理差异',
    regions: {
      frontal: { severity: 0.5, type: 'dysconnection', desc: '中度连接异常' },
      temporal: { severity: 0.6, type: 'dysconnection', desc: '中度连接异常' },
      cerebellum: { severity: 0.3, type: 'dysconnection', desc: '轻度连接异常' },
    },
    symptoms: ['社交互动障碍', '语言交流困难', '刻板行为', '感官敏感'],
    color: 0x00bcd4,
  },
  hydrocephalus: {
    name: '脑积水', icon: '💧', category: 'developmental', desc: '脑脊液异常积聚脑室扩大',
    regions: {
      frontal: { severity: 0.6, type: 'compression', desc: '中度受压' },
      occipital: { severity: 0.5, type: 'compression', desc: '中度受压' },
    },
    symptoms: ['头痛', '步态不稳', '认知下降', '尿失禁'],
    color: 0x00bcd4,
  },
  chiari: {
    name: '小脑扁桃体下疝', icon: '🧬', category: 'developmental', desc: '后颅窝容积小+扁桃体下疝',
    regions: {
      cerebellum: { severity: 0.7, type: 'compression', desc: '中度受压' },
      brainstem: { severity: 0.4, type: 'compression', desc: '轻度受压' },
    },
    symptoms: ['枕部头痛', '颈痛', '平衡障碍', '吞咽困难'],
    color: 0x26c6da,
  },
  concussion: {
    name: '脑震荡', icon: '💥', category: 'traumatic', desc: '轻度创伤性脑损伤',
    regions: {
      frontal: { severity: 0.4, type: 'contusion', desc: '轻度挫伤' },
      temporal: { severity: 0.3, type: 'contusion', desc: '轻度挫伤' },
    },
    symptoms: ['短暂意识丧失', '头痛', '眩晕', '逆行性遗忘'],
    color: 0xff5722,
  },
  chronic_traumatic_encephalopathy: {
    name: '慢性创伤性脑病', icon: '💥', category: 'traumatic', desc: '反复头部撞击致tau沉积',
    regions: {
      frontal: { severity: 0.7, type: 'degeneration', desc: '中度变性' },
      temporal: { severity: 0.6, type: 'degeneration', desc: '中度变性' },
      brainstem: { severity: 0.4, type: 'degeneration', desc: '轻度变性' },
    },
    symptoms: ['记忆力下降', '情绪不稳', '冲动行为', '帕金森样症状'],
    color: 0xd84315,
  },
  multiple_sclerosis: {
    name: '多发性硬化', icon: '🔄', category: 'demyelinating', desc: '免疫介导的髓鞘脱失',
    regions: {
      frontal: { severity: 0.5, type: 'demyelination', desc: '中度脱髓鞘' },
      occipital: { severity: 0.4, type: 'demyelination', desc: '轻度脱髓鞘' },
      cerebellum: { severity: 0.6, type: 'demyelination', desc: '中度脱髓鞘' },
    },
    symptoms: ['视力下降', '肢体无力', '共济失调', '感觉异常'],
    color: 0x7cb342,
  },
  migraine: {
    name: '偏头痛', icon: '🌩️', category: 'other', desc: '三叉神经血管系统激活',
    regions: {
      occipital: { severity: 0.5, type: 'vascular', desc: '中度血管性改变' },
      thalamus: { severity: 0.3, type: 'hyperactivity', desc: '轻度活动亢进' },
    },
    symptoms: ['搏动性头痛', '恶心呕吐', '畏光畏声', '视觉先兆'],
    color: 0x78909c,
  },
  narcolepsy: {
    name: '发作性睡病', icon: '😴', category: 'other', desc: '下丘脑分泌素(Hypocretin)缺失',
    regions: {
      hypothalamus: { severity: 0.8, type: 'degeneration', desc: '重度变性' },
      brainstem: { severity: 0.4, type: 'dysfunction', desc: '轻度功能失调' },
    },
    symptoms: ['日间过度嗜睡', '猝倒', '睡眠瘫痪', '入睡幻觉'],
    color: 0x90a4ae,
  },
};

export const DISEASE_IDS = Object.keys(DISEASES);
