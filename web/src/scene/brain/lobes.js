// The seven lobe records, in the order of the tour, the digit shortcuts, the neuron
// generation, the connectome and the twin's lobe bands. Data only.

export const LOBE_IDS = ['frontal', 'motor', 'parietal', 'temporal', 'occipital', 'cerebellum', 'brainstem'];

export const LOBES = [
  {
    id: 'frontal', name: '额叶', englishName: 'Frontal Lobe', color: '#e74c3c',
    desc: '决策、计划、社交行为、人格', volume: '~180 cm³', brodmann: [4, 6, 8, 9, 10, 11, 44, 45, 46, 47],
    neuronRatio: '~4%（全脑）', neuronCount: '~35亿',
    layerStructure: '6层颗粒型新皮层；前额叶第IV层明显，第III层锥体细胞发达',
    evolutionaryAge: '约2亿年（哺乳类新皮层）；前额叶在灵长类与人类中显著扩张',
    neurotransmitters: ['谷氨酸', 'GABA', '多巴胺', '去甲肾上腺素', '5-羟色胺'],
    functions: ['执行功能', '决策与计划', '工作记忆', '社交与情绪调节', '人格与自我控制', '语言产生（布洛卡区）'],
    disorders: ['额颞叶痴呆', '注意缺陷多动障碍', '精神分裂症', '强迫症', '胶质母细胞瘤'],
    connections: ['运动皮层（额叶内联络纤维）', '顶叶（上纵束）', '颞叶（钩束、弓状束）', '基底节（皮质-纹状体环路）', '丘脑背内侧核', '扣带回与边缘系统（扣带束）'],
  },
  {
    id: 'motor', name: '运动皮层', englishName: 'Motor Cortex', color: '#f39c12',
    desc: '随意运动、运动计划、精细动作', volume: '~60 cm³', brodmann: [4, 6],
    neuronRatio: '~1.2%（全脑）', neuronCount: '~10亿',
    layerStructure: '6层无颗粒皮层：第IV层几乎缺失，第V层含Betz巨锥体细胞',
    evolutionaryAge: '约2亿年（哺乳类新皮层）；皮层直接支配运动神经元的通路为灵长类特化',
    neurotransmitters: ['谷氨酸', 'GABA', '多巴胺', '乙酰胆碱'],
    functions: ['随意运动启动', '运动计划与序列', '精细动作控制', '运动学习', '姿势与双侧协调'],
    disorders: ['肌萎缩侧索硬化', '缺血性卒中', '亨廷顿病', '脑性瘫痪'],
    connections: ['脊髓（皮质脊髓束）', '小脑（经脑桥核与丘脑腹外侧核）', '基底节（运动环路）', '前额叶与辅助运动区', '顶叶躯体感觉皮层'],
  },
  {
    id: 'parietal', name: '顶叶', englishName: 'Parietal Lobe', color: '#2ecc71',
    desc: '躯体感觉、空间感知、注意力', volume: '~100 cm³', brodmann: [1, 2, 3, 5, 7, 39, 40],
    neuronRatio: '~3.5%（全脑）', neuronCount: '~30亿',
    layerStructure: '6层颗粒型新皮层；初级躯体感觉区第IV层发达',
    evolutionaryAge: '约2亿年（哺乳类新皮层）；后顶叶联合区在灵长类显著扩张',
    neurotransmitters: ['谷氨酸', 'GABA', '乙酰胆碱', '去甲肾上腺素'],
    functions: ['躯体感觉', '空间感知与导航', '注意力分配', '多感觉整合', '计算与数量加工', '视觉引导动作'],
    disorders: ['偏侧空间忽视', '格斯特曼综合征', '观念运动性失用', '脑膜瘤'],
    connections: ['枕叶（背侧视觉通路）', '额叶（上纵束）', '丘脑腹后核（躯体感觉中继）', '颞叶（弓状束）', '运动皮层（感觉-运动整合）'],
  },
  {
    id: 'temporal', name: '颞叶', englishName: 'Temporal Lobe', color: '#3498db',
    desc: '听觉、语言理解、记忆', volume: '~130 cm³', brodmann: [20, 21, 22, 28, 34, 35, 36, 37, 38, 41, 42],
    neuronRatio: '~4%（全脑）', neuronCount: '~35亿',
    layerStructure: '外侧为6层新皮层；内侧海马为3层古皮层，内嗅区为过渡皮层',
    evolutionaryAge: '外侧新皮层约2亿年（哺乳类）；内侧海马结构源自更古老的古皮层（3亿年以上）',
    neurotransmitters: ['谷氨酸', 'GABA', '乙酰胆碱', '5-羟色胺'],
    functions: ['听觉加工', '语言理解（韦尼克区）', '情景记忆', '面孔与物体识别', '情绪与恐惧记忆'],
    disorders: ['阿尔茨海默病', '颞叶癫痫', '病毒性脑炎', '感觉性失语', '创伤后应激障碍'],
    connections: ['额叶（钩束、弓状束）', '海马与杏仁核（边缘环路）', '枕叶（腹侧视觉通路、下纵束）', '丘脑内侧膝状体（听觉中继）', '对侧颞叶（前连合）'],
  },
  {
    id: 'occipital', name: '枕叶', englishName: 'Occipital Lobe', color: '#9b59b6',
    desc: '视觉处理、形状与颜色识别', volume: '~60 cm³', brodmann: [17, 18, 19],
    neuronRatio: '~4.7%（全脑）', neuronCount: '~40亿',
    layerStructure: '6层新皮层；初级视觉皮层第IV层再分为IVA/IVB/IVC，可见Gennari纹',
    evolutionaryAge: '约2亿年（哺乳类新皮层）；灵长类视觉皮层高度分化',
    neurotransmitters: ['谷氨酸', 'GABA', '乙酰胆碱'],
    functions: ['初级视觉加工', '形状识别', '颜色感知', '运动视觉', '立体视觉'],
    disorders: ['皮质盲', '视觉失认', '偏头痛', '路易体痴呆'],
    connections: ['丘脑外侧膝状体（视辐射）', '顶叶（背侧视觉通路）', '颞叶（腹侧视觉通路）', '额叶眼区（额枕束）', '对侧枕叶（胼胝体压部）'],
  },
  {
    id: 'cerebellum', name: '小脑', englishName: 'Cerebellum', color: '#e91e63',
    desc: '运动协调、平衡、运动学习', volume: '~140 cm³', brodmann: [],
    neuronRatio: '~80%（全脑）', neuronCount: '~690亿',
    layerStructure: '3层小脑皮层：分子层、浦肯野细胞层、颗粒层',
    evolutionaryAge: '约4亿年以上（有颌脊椎动物已具备）',
    neurotransmitters: ['谷氨酸', 'GABA', '去甲肾上腺素'],
    functions: ['运动协调', '平衡与姿势', '运动学习', '动作时序与节律', '认知与语言的调节'],
    disorders: ['小脑性共济失调', '多系统萎缩', '小脑扁桃体下疝', '脊髓小脑性共济失调', '多发性硬化', '意向性震颤'],
    connections: ['运动皮层（皮质-脑桥-小脑环路）', '脑干（上、中、下小脑脚）', '前庭核（平衡）', '丘脑腹外侧核', '脊髓（脊髓小脑束）'],
  },
  {
    id: 'brainstem', name: '脑干', englishName: 'Brainstem', color: '#795548',
    desc: '呼吸、心跳、觉醒、生命维持', volume: '~30 cm³', brodmann: [], subregions: '延髓、脑桥、中脑',
    neuronRatio: '<1%（全脑）', neuronCount: '~数亿',
    layerStructure: '无分层皮层，由脑神经核团、上下行纤维束与网状结构组成',
    evolutionaryAge: '约5亿年（最古老的脊椎动物脑结构）',
    neurotransmitters: ['5-羟色胺', '去甲肾上腺素', '多巴胺', '乙酰胆碱', '谷氨酸'],
    functions: ['呼吸节律', '心血管调节', '觉醒与睡眠', '脑神经反射（吞咽、咳嗽、瞳孔）', '感觉与运动传导'],
    disorders: ['帕金森病', '闭锁综合征', '延髓麻痹', '发作性睡病'],
    connections: ['脊髓（上下行传导束）', '小脑（小脑脚）', '丘脑与下丘脑', '大脑皮层（上行网状激活系统）', '脑神经核团（第III至XII对）'],
  },
];

/** Lobe centres (the configuration's regionCenters). */
export const LOBE_CENTERS = {
  frontal: [0, 0.3, 0.6],
  motor: [0, 0.65, 0.2],
  parietal: [0, 0.55, -0.2],
  temporal: [0.6, 0, 0.2],
  occipital: [0, 0.15, -0.6],
  cerebellum: [0, -0.55, -0.6],
  brainstem: [0, -0.6, -0.2],
};

/** Symmetric lobe connectivity (the configuration's connectivityMatrix), rows in LOBE_IDS order. */
export const LOBE_CONNECTIVITY = [
  [0, 0.8, 0.7, 0.6, 0.3, 0.4, 0.3],
  [0.8, 0, 0.6, 0.3, 0.2, 0.9, 0.5],
  [0.7, 0.6, 0, 0.6, 0.7, 0.3, 0.3],
  [0.6, 0.3, 0.6, 0, 0.5, 0.2, 0.2],
  [0.3, 0.2, 0.7, 0.5, 0, 0.2, 0.1],
  [0.4, 0.9, 0.3, 0.2, 0.2, 0, 0.7],
  [0.3, 0.5, 0.3, 0.2, 0.1, 0.7, 0],
];
