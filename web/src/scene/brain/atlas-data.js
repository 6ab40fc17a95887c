// Fine-scale brain atlas: 34 gyral cortical regions per hemisphere, four paired deep
// structures and the thalamus, their weighted structural connections, and the seven
// transmitter records of the configuration. Data, plus two small builders that mirror the
// left hemisphere into the right.
//
// Sources: the gyral-based 34-region cortical parcellation of the human brain (Desikan
// et al., NeuroImage 2006) for the regions and their lobe grouping; typical adult
// grey-matter volumes from automated whole-brain segmentation studies (Fischl et al.,
// Neuron 2002, and normative cohorts using it); Brodmann's cytoarchitectonic areas (1909)
// for the approximate area of each region; functions and descriptions from textbook
// neuroanatomy (Kandel et al., Principles of Neural Science; Nieuwenhuys et al., The Human
// Central Nervous System). Centres are placed on this scene's cortex ellipsoid (semi-axes
// 1, 1.2, 0.85; x < 0 left, y up, z anterior), not in any standard coordinate space.
// Connection weights are schematic strengths for display, not tractography measurements.

export const ATLAS_LOBE_COLORS = {
  frontal: '#e74c3c',
  parietal: '#2ecc71',
  temporal: '#3498db',
  occipital: '#9b59b6',
  insula: '#f39c12',
  subcortical: '#ff9800',
};

// One row per cortical region, left-hemisphere centre; the right hemisphere mirrors x.
// [key, Chinese name, English name, lobe, colour, left centre, Brodmann areas, volume cm³, function, description]
const CORTICAL = [
  ['bankssts', '颞上沟岸', 'Banks of Superior Temporal Sulcus', 'temporal', '#4a90d9', [-0.55, -0.05, 0.15], [22, 37], 3.2,
    '多模态感觉整合、生物运动感知',
    '颞上沟后段两岸的皮层，位于颞上回与颞中回之间。整合视听信息，参与对他人动作、面孔与语音的感知。'],
  ['caudalanteriorcingulate', '尾侧前扣带回', 'Caudal Anterior Cingulate', 'frontal', '#e06666', [-0.12, 0.5, 0.35], [24, 32], 2.0,
    '冲突监测、错误检测、认知控制',
    '胼胝体膝部上方扣带回的后段。监测反应冲突与错误并调节注意与行为控制，是突显网络的核心节点。'],
  ['caudalmiddlefrontal', '尾侧额中回', 'Caudal Middle Frontal Gyrus', 'frontal', '#d9534f', [-0.6, 0.5, 0.3], [6, 8], 6.5,
    '眼动控制（额叶眼区）、空间工作记忆',
    '额中回紧邻中央前回的后段，含额叶眼区。控制随意眼动与视觉空间注意，参与工作记忆。'],
  ['cuneus', '楔叶', 'Cuneus', 'occipital', '#af7ac5', [-0.12, 0.3, -0.7], [17, 18, 19], 3.3,
    '基础视觉加工（对侧下视野）',
    '枕叶内侧面距状沟上方的楔形区域。接收对侧下象限视野的信息，参与基础视觉加工。'],
  ['entorhinal', '内嗅皮层', 'Entorhinal Cortex', 'temporal', '#7fb3d5', [-0.32, -0.55, 0.3], [28, 34], 2.0,
    '记忆编码、空间导航（网格细胞）',
    '海马旁回前部内侧的皮层，是新皮层通向海马的主要门户。含网格细胞，参与记忆形成与空间导航，是阿尔茨海默病最早受累的部位之一。'],
  ['fusiform', '梭状回', 'Fusiform Gyrus', 'temporal', '#5499c7', [-0.52, -0.62, -0.2], [20, 36, 37], 9.5,
    '面孔识别、视觉词形识别',
    '颞叶与枕叶腹侧面的长形脑回。含面孔区与视觉词形区，负责面孔、物体与文字的高级视觉识别。'],
  ['inferiorparietal', '顶下小叶', 'Inferior Parietal Lobule', 'parietal', '#58d68d', [-0.65, 0.45, -0.4], [39, 40], 12.5,
    '语义整合、阅读与计算、注意重定向',
    '顶叶外侧面后下部，以角回为主。整合视觉、听觉与躯体感觉信息，参与阅读、计算与语义加工，是默认模式网络节点。'],
  ['inferiortemporal', '颞下回', 'Inferior Temporal Gyrus', 'temporal', '#2e86c1', [-0.7, -0.5, 0.0], [20, 37], 10.5,
    '物体识别、视觉形状记忆',
    '颞叶外侧面最下方的脑回，是腹侧视觉通路的末段。负责复杂物体的识别与视觉记忆。'],
  ['isthmuscingulate', '扣带回峡部', 'Isthmus of Cingulate Gyrus', 'parietal', '#76d7c4', [-0.12, 0.35, -0.45], [23, 26, 29, 30], 2.5,
    '情景记忆提取、空间定向',
    '扣带回绕过胼胝体压部的狭窄部分，连接后扣带回与海马旁回。参与情景记忆提取与空间定向。'],
  ['lateraloccipital', '枕外侧皮层', 'Lateral Occipital Cortex', 'occipital', '#bb8fce', [-0.45, 0.1, -0.65], [18, 19], 11.5,
    '物体形状识别、视觉运动感知',
    '枕叶外侧面的大片视觉联合皮层，前部邻近视觉运动区。负责物体形状与视觉运动的加工。'],
  ['lateralorbitofrontal', '外侧眶额皮层', 'Lateral Orbitofrontal Cortex', 'frontal', '#ff8a80', [-0.35, -0.2, 0.68], [11, 47], 7.5,
    '奖惩评估、行为灵活性',
    '额叶底面外侧、眼眶上方的皮层。评估刺激的奖惩价值，在情境改变时及时调整行为。'],
  ['lingual', '舌回', 'Lingual Gyrus', 'occipital', '#8e44ad', [-0.15, -0.1, -0.72], [17, 18, 19], 6.8,
    '视觉加工（对侧上视野）、颜色与字词视觉',
    '枕叶内侧面距状沟下方的脑回。接收对侧上象限视野的信息，参与颜色感知、视觉记忆与字词的视觉加工。'],
  ['medialorbitofrontal', '内侧眶额皮层', 'Medial Orbitofrontal Cortex', 'frontal', '#d98880', [-0.15, -0.25, 0.7], [10, 11, 25], 5.5,
    '价值判断、情绪调节、自我相关加工',
    '额叶底面内侧的皮层，属腹内侧前额叶。编码奖赏价值，参与情绪调节与决策，是默认模式网络节点。'],
  ['middletemporal', '颞中回', 'Middle Temporal Gyrus', 'temporal', '#5dade2', [-0.8, -0.3, 0.05], [21, 37], 10.5,
    '语义记忆、语言理解、视觉运动',
    '颞叶外侧面中部的脑回。参与词义与概念知识的提取和句子理解，后部邻近视觉运动区。'],
  ['parahippocampal', '海马旁回', 'Parahippocampal Gyrus', 'temporal', '#2471a3', [-0.3, -0.6, -0.05], [27, 35, 36], 2.2,
    '场景识别、情境记忆',
    '颞叶内侧、海马下方的脑回。含场景识别区，负责场景与空间布局的识别，并把情境信息送入海马。'],
  ['paracentral', '中央旁小叶', 'Paracentral Lobule', 'frontal', '#f4a582', [-0.12, 0.95, 0.03], [1, 2, 3, 4, 6], 3.5,
    '下肢运动与感觉、排尿控制',
    '中央前回与中央后回在大脑内侧面的延续。管理对侧下肢的运动与感觉，并参与排尿的皮层控制。'],
  ['parsopercularis', '额下回岛盖部', 'Pars Opercularis', 'frontal', '#c0392b', [-0.75, 0.12, 0.35], [44], 4.6,
    '语言产生、发音运动计划',
    '额下回后部、覆盖岛叶的部分，与三角部合称布洛卡区（多在左半球占优势）。负责言语运动计划与语法加工。'],
  ['parsorbitalis', '额下回眶部', 'Pars Orbitalis', 'frontal', '#b03a2e', [-0.6, 0.0, 0.6], [47], 2.2,
    '语义加工、语言选择',
    '额下回最前下部，向下延续至眶面。参与语义检索与选择，以及带情绪色彩的语言理解。'],
  ['parstriangularis', '额下回三角部', 'Pars Triangularis', 'frontal', '#e57373', [-0.7, 0.18, 0.5], [45], 3.8,
    '语义提取、语言产生',
    '额下回中部的三角形区域，构成布洛卡区的前部。参与词语检索、语义选择与句子产生。'],
  ['pericalcarine', '距状沟周围皮层', 'Pericalcarine Cortex', 'occipital', '#9b59b6', [-0.1, 0.15, -0.8], [17], 2.1,
    '初级视觉皮层（V1）',
    '枕极附近距状沟两岸的皮层，即初级视觉皮层。按视网膜拓扑接收外侧膝状体传来的视觉信号。'],
  ['postcentral', '中央后回', 'Postcentral Gyrus', 'parietal', '#2ecc71', [-0.45, 0.85, -0.08], [1, 2, 3], 10.0,
    '初级躯体感觉（触觉、痛温觉、本体感觉）',
    '中央沟后方的脑回，即初级躯体感觉皮层。按身体部位有序排列，加工对侧身体的触觉、痛温觉与位置觉。'],
  ['posteriorcingulate', '后扣带回', 'Posterior Cingulate', 'parietal', '#1abc9c', [-0.12, 0.7, -0.15], [23, 31], 3.2,
    '自我参照思维、自传体记忆提取',
    '扣带回的中后段，位于中央旁小叶下方。是默认模式网络的核心枢纽，参与自传体记忆与内省思维。'],
  ['precentral', '中央前回', 'Precentral Gyrus', 'frontal', '#e8744a', [-0.4, 0.9, 0.12], [4, 6], 13.0,
    '随意运动执行（初级运动皮层）',
    '中央沟前方的脑回，即初级运动皮层。按身体部位有序排列，经皮质脊髓束发出支配对侧肢体的随意运动指令。'],
  ['precuneus', '楔前叶', 'Precuneus', 'parietal', '#82e0aa', [-0.15, 0.7, -0.45], [7, 31], 9.8,
    '情景记忆、视觉空间想象、自我意识',
    '顶叶内侧面、楔叶前上方的区域。参与情景记忆提取、心理意象与自我相关加工，是默认模式网络的关键节点。'],
  ['rostralanteriorcingulate', '喙侧前扣带回', 'Rostral Anterior Cingulate', 'frontal', '#cd6155', [-0.12, 0.25, 0.55], [24, 32, 33], 2.3,
    '情绪评估与调节',
    '胼胝体膝部前下方的扣带回前部。评估情绪刺激并调节情绪反应，与杏仁核和眶额皮层联系紧密。'],
  ['rostralmiddlefrontal', '喙侧额中回', 'Rostral Middle Frontal Gyrus', 'frontal', '#ef6f5e', [-0.5, 0.4, 0.6], [9, 10, 46], 16.5,
    '工作记忆、执行控制、计划',
    '额中回前部，构成背外侧前额叶的主体。维持并操作工作记忆，负责计划、规则运用与认知控制，是中央执行网络节点。'],
  ['superiorfrontal', '额上回', 'Superior Frontal Gyrus', 'frontal', '#e74c3c', [-0.22, 0.9, 0.38], [6, 8, 9], 22.0,
    '高级认知、运动准备（辅助运动区）、自我觉察',
    '额叶最上方、沿纵裂前后延伸的脑回，后部含辅助运动区。参与工作记忆、运动序列准备与自我觉察。'],
  ['superiorparietal', '顶上小叶', 'Superior Parietal Lobule', 'parietal', '#27ae60', [-0.3, 0.9, -0.35], [5, 7], 13.5,
    '视觉空间注意、感觉运动整合',
    '顶内沟上方的顶叶上部。整合视觉与本体感觉以引导伸手和抓握，维持空间注意，属背侧视觉通路。'],
  ['superiortemporal', '颞上回', 'Superior Temporal Gyrus', 'temporal', '#3498db', [-0.82, -0.08, 0.1], [22, 42], 12.0,
    '听觉加工、言语感知（韦尼克区）',
    '颞叶外侧面最上方的脑回，后部为韦尼克区（多在左半球占优势）。加工复杂声音与言语，参与语言理解。'],
  ['supramarginal', '缘上回', 'Supramarginal Gyrus', 'parietal', '#45b39d', [-0.72, 0.4, -0.1], [40], 10.5,
    '语音工作记忆、触觉识别、动作表征',
    '环绕外侧裂后端的脑回，属顶下小叶前部。参与语音短时记忆、共情与工具使用等动作表征。'],
  ['frontalpole', '额极', 'Frontal Pole', 'frontal', '#f1948a', [-0.15, 0.2, 0.78], [10], 0.9,
    '多任务协调、前瞻性思维',
    '额叶最前端的皮层。同时维持多个目标，对未来进行推演并做探索性决策，在人类中高度发达。'],
  ['temporalpole', '颞极', 'Temporal Pole', 'temporal', '#1f6fb2', [-0.5, -0.35, 0.55], [38], 2.4,
    '语义与社会概念记忆、情绪整合',
    '颞叶最前端的皮层。把感知信息与情绪联系起来，储存人物与社会概念等语义知识。'],
  ['transversetemporal', '颞横回', 'Transverse Temporal Gyrus', 'temporal', '#85c1e9', [-0.65, 0.02, 0.02], [41, 42], 1.1,
    '初级听觉皮层（音调拓扑）',
    '藏于外侧裂深处、斜跨颞上回上表面的脑回，即初级听觉皮层。按音调高低有序排列，最先加工传入的声音。'],
  ['insula', '岛叶', 'Insula', 'insula', '#f39c12', [-0.42, 0.1, 0.2], [13, 14, 15, 16], 7.0,
    '内感受、情绪体验、突显检测',
    '藏于外侧裂深处、被额顶颞岛盖覆盖的皮层。感知心跳、呼吸与疼痛等身体内部状态并形成主观感受，是突显网络的核心。'],
];

// Paired deep structures, left centre; listed L then R for each.
const DEEP = [
  ['hippocampus', '海马', 'Hippocampus', '#ffb74d', [-0.28, -0.3, 0.0], 4.2,
    '情景记忆形成、空间记忆',
    '颞叶内侧、侧脑室下角底部的弓形结构。把新经历编码为长期记忆，其位置细胞支持空间导航。'],
  ['amygdala', '杏仁核', 'Amygdala', '#ff7043', [-0.25, -0.28, 0.22], 1.6,
    '恐惧与情绪加工、情绪记忆',
    '颞叶前内侧、海马前方的杏仁状核团。快速评估威胁与情绪意义，并增强情绪性记忆。'],
  ['caudate', '尾状核', 'Caudate Nucleus', '#ffa726', [-0.14, 0.22, 0.15], 3.6,
    '目标导向行为、学习与认知控制',
    '紧贴侧脑室外侧壁的C形核团，属背侧纹状体。接收前额叶投射，参与目标导向学习、反馈评估与认知控制。'],
  ['putamen', '壳核', 'Putamen', '#fb8c00', [-0.3, 0.05, 0.1], 5.0,
    '运动调节、习惯学习',
    '豆状核的外侧部分，属背侧纹状体。接收运动皮层输入并受黑质多巴胺调节，负责运动调控与习惯形成。'],
];

const THALAMUS = {
  id: 'thalamus', name: '丘脑', english: 'Thalamus', lobe: 'subcortical', hemi: 'M', color: '#ff9800',
  center: [0, 0, 0], brodmann: [], volume: 7,
  func: '感觉与运动信息中继、觉醒与意识调节',
  desc: '位于间脑中央的卵圆形核团群，左右两半经中间块相连。几乎所有感觉信息都经它中继至皮层，并参与觉醒、注意与睡眠节律。',
};

const SIDE = {
  L: { name: '左侧', english: 'L ', sign: 1 },
  R: { name: '右侧', english: 'R ', sign: -1 },
};

function corticalRecord(row, hemi) {
  const [key, name, english, lobe, color, [x, y, z], brodmann, volume, func, desc] = row;
  const side = SIDE[hemi];
  return {
    id: `${hemi}_${key}`, name: side.name + name, english: side.english + english, lobe, hemi, color,
    center: [x * side.sign, y, z], brodmann: [...brodmann], volume, func, desc,
  };
}

function deepRecord(row, hemi) {
  const [key, name, english, color, [x, y, z], volume, func, desc] = row;
  const side = SIDE[hemi];
  return {
    id: `${hemi}_${key}`, name: side.name + name, english: side.english + english, lobe: 'subcortical', hemi, color,
    center: [x * side.sign, y, z], brodmann: [], volume, func, desc,
  };
}

export const ATLAS_REGIONS = [
  ...CORTICAL.map((row) => corticalRecord(row, 'L')),
  ...CORTICAL.map((row) => corticalRecord(row, 'R')),
  ...DEEP.flatMap((row) => [deepRecord(row, 'L'), deepRecord(row, 'R')]),
  THALAMUS,
];

// Ipsilateral pairs, written once without the hemisphere prefix (weights of the left side).
// Each region pair appears once; the pre- and postcentral gyri are linked at 0.8.
const IPSILATERAL = [
  ['rostralmiddlefrontal', 'caudalmiddlefrontal', 0.92], ['superiorfrontal', 'rostralmiddlefrontal', 0.88],
  ['superiorfrontal', 'caudalmiddlefrontal', 0.85], ['superiorfrontal', 'precentral', 0.72],
  ['precentral', 'caudalmiddlefrontal', 0.78], ['parsopercularis', 'parstriangularis', 0.82],
  ['parsopercularis', 'caudalmiddlefrontal', 0.65], ['parstriangularis', 'rostralmiddlefrontal', 0.68],
  ['parsorbitalis', 'parstriangularis', 0.72], ['lateralorbitofrontal', 'parsorbitalis', 0.75],
  ['lateralorbitofrontal', 'medialorbitofrontal', 0.7], ['frontalpole', 'rostralmiddlefrontal', 0.62],
  ['frontalpole', 'superiorfrontal', 0.58], ['paracentral', 'precentral', 0.8],
  ['paracentral', 'superiorfrontal', 0.65], ['caudalanteriorcingulate', 'rostralanteriorcingulate', 0.85],
  ['rostralanteriorcingulate', 'medialorbitofrontal', 0.62], ['caudalanteriorcingulate', 'precentral', 0.55],
  ['posteriorcingulate', 'isthmuscingulate', 0.82], ['posteriorcingulate', 'caudalanteriorcingulate', 0.48],
  ['superiorparietal', 'inferiorparietal', 0.85], ['superiorparietal', 'precuneus', 0.88],
  ['inferiorparietal', 'supramarginal', 0.9], ['postcentral', 'superiorparietal', 0.82],
  ['precuneus', 'posteriorcingulate', 0.78],
  ['isthmuscingulate', 'precuneus', 0.55], ['superiortemporal', 'middletemporal', 0.88],
  ['middletemporal', 'inferiortemporal', 0.85], ['superiortemporal', 'bankssts', 0.82],
  ['superiortemporal', 'transversetemporal', 0.78], ['fusiform', 'inferiortemporal', 0.8],
  ['fusiform', 'parahippocampal', 0.72], ['entorhinal', 'parahippocampal', 0.88],
  ['entorhinal', 'temporalpole', 0.65], ['temporalpole', 'superiortemporal', 0.6],
  ['temporalpole', 'middletemporal', 0.58], ['lateraloccipital', 'cuneus', 0.82],
  ['lateraloccipital', 'lingual', 0.8], ['pericalcarine', 'cuneus', 0.9],
  ['pericalcarine', 'lingual', 0.88], ['caudalmiddlefrontal', 'superiorparietal', 0.72],
  ['rostralmiddlefrontal', 'inferiorparietal', 0.58], ['precentral', 'postcentral', 0.8],
  ['parsopercularis', 'supramarginal', 0.68], ['parsopercularis', 'superiortemporal', 0.62],
  ['parstriangularis', 'superiortemporal', 0.55], ['lateralorbitofrontal', 'temporalpole', 0.58],
  ['parsorbitalis', 'temporalpole', 0.52], ['supramarginal', 'superiortemporal', 0.72],
  ['inferiorparietal', 'middletemporal', 0.55], ['superiorparietal', 'lateraloccipital', 0.68],
  ['precuneus', 'cuneus', 0.62], ['inferiorparietal', 'lateraloccipital', 0.55],
  ['fusiform', 'lateraloccipital', 0.72], ['lingual', 'parahippocampal', 0.62],
  ['inferiortemporal', 'lateraloccipital', 0.58], ['cuneus', 'parahippocampal', 0.45],
  ['insula', 'parsopercularis', 0.72], ['insula', 'superiortemporal', 0.68],
  ['insula', 'postcentral', 0.55], ['insula', 'precentral', 0.5],
  ['hippocampus', 'entorhinal', 0.92], ['hippocampus', 'parahippocampal', 0.9],
  ['hippocampus', 'temporalpole', 0.35], ['amygdala', 'hippocampus', 0.82],
  ['amygdala', 'entorhinal', 0.75], ['amygdala', 'temporalpole', 0.68],
  ['amygdala', 'insula', 0.55], ['caudate', 'putamen', 0.82],
  ['caudate', 'rostralmiddlefrontal', 0.45], ['caudate', 'caudalanteriorcingulate', 0.42],
  ['putamen', 'insula', 0.68], ['putamen', 'precentral', 0.52],
];

// The right hemisphere's links are 0.02 lighter, except these deep limbic and striatal ones.
const RIGHT_KEEPS_WEIGHT = new Set([
  'hippocampus-entorhinal', 'hippocampus-parahippocampal', 'amygdala-hippocampus', 'amygdala-entorhinal',
  'amygdala-temporalpole', 'amygdala-insula', 'caudate-putamen', 'putamen-insula', 'putamen-precentral',
]);

// Commissural links between homologous regions and the thalamic relays.
const CROSSING = [
  ['L_precentral', 'R_precentral', 0.72], ['L_postcentral', 'R_postcentral', 0.68],
  ['L_superiorfrontal', 'R_superiorfrontal', 0.65], ['L_rostralmiddlefrontal', 'R_rostralmiddlefrontal', 0.62],
  ['L_caudalmiddlefrontal', 'R_caudalmiddlefrontal', 0.6], ['L_superiorparietal', 'R_superiorparietal', 0.7],
  ['L_inferiorparietal', 'R_inferiorparietal', 0.55], ['L_precuneus', 'R_precuneus', 0.75],
  ['L_cuneus', 'R_cuneus', 0.72], ['L_pericalcarine', 'R_pericalcarine', 0.68],
  ['L_lateraloccipital', 'R_lateraloccipital', 0.58], ['L_superiortemporal', 'R_superiortemporal', 0.48],
  ['L_fusiform', 'R_fusiform', 0.52], ['L_lingual', 'R_lingual', 0.65],
  ['L_caudalanteriorcingulate', 'R_caudalanteriorcingulate', 0.7],
  ['L_rostralanteriorcingulate', 'R_rostralanteriorcingulate', 0.72],
  ['L_posteriorcingulate', 'R_posteriorcingulate', 0.78], ['L_bankssts', 'R_bankssts', 0.42],
  ['L_parsopercularis', 'R_parsopercularis', 0.45], ['L_paracentral', 'R_paracentral', 0.75],
  ['L_hippocampus', 'R_hippocampus', 0.4], ['L_hippocampus', 'thalamus', 0.55],
  ['R_hippocampus', 'thalamus', 0.55], ['L_caudate', 'thalamus', 0.7], ['R_caudate', 'thalamus', 0.7],
  ['L_putamen', 'thalamus', 0.72], ['R_putamen', 'thalamus', 0.72],
  ['thalamus', 'L_precentral', 0.65], ['thalamus', 'L_postcentral', 0.72],
  ['thalamus', 'L_superiorfrontal', 0.48], ['thalamus', 'L_superiorparietal', 0.5],
  ['thalamus', 'L_superiortemporal', 0.35], ['thalamus', 'L_lateraloccipital', 0.28],
  ['thalamus', 'R_precentral', 0.65], ['thalamus', 'R_postcentral', 0.72],
  ['thalamus', 'R_superiorfrontal', 0.48], ['thalamus', 'R_superiorparietal', 0.5],
  ['thalamus', 'R_superiortemporal', 0.35], ['thalamus', 'R_lateraloccipital', 0.28],
];

// Weights are hundredths; rounding keeps 0.92 − 0.02 at exactly 0.9.
const rightWeight = (a, b, w) => (RIGHT_KEEPS_WEIGHT.has(`${a}-${b}`) ? w : Math.round(w * 100 - 2) / 100);

export const ATLAS_CONNECTIONS = [
  ...IPSILATERAL.map(([a, b, w]) => ({ f: `L_${a}`, t: `L_${b}`, w })),
  ...IPSILATERAL.map(([a, b, w]) => ({ f: `R_${a}`, t: `R_${b}`, w: rightWeight(a, b, w) })),
  ...CROSSING.map(([f, t, w]) => ({ f, t, w })),
];

// The configuration's transmitter records; the names are the ones the lobe records list.
export const NEUROTRANSMITTERS = [
  { name: '谷氨酸', type: '兴奋性', role: '主要的兴奋性递质，介导突触可塑性、学习与记忆' },
  { name: 'GABA', type: '抑制性', role: '主要的抑制性递质，平衡兴奋、镇静与抗焦虑' },
  { name: '多巴胺', type: '调节性', role: '奖赏、动机与运动控制（黑质-纹状体、中脑-边缘通路）' },
  { name: '5-羟色胺', type: '调节性', role: '情绪、睡眠与食欲调节（中缝核投射）' },
  { name: '去甲肾上腺素', type: '调节性', role: '觉醒、警觉与应激反应（蓝斑投射）' },
  { name: '乙酰胆碱', type: '兴奋性', role: '注意、学习记忆与肌肉收缩（基底前脑、神经肌肉接头）' },
  { name: '内啡肽', type: '神经肽', role: '内源性阿片肽，镇痛并带来愉悦感' },
];
