// The ten disorder categories, in display order (tabs of the pathology panel). Data only.

export const DISEASE_CATEGORIES = [
  { id: 'neurodegenerative', name: '神经退行性疾病', icon: '🧠', color: '#e67e22', desc: '神经元进行性退变和死亡' },
  { id: 'cerebrovascular', name: '脑血管疾病', icon: '🩸', color: '#e74c3c', desc: '脑部供血血管病变' },
  { id: 'epilepsy', name: '癫痫与发作', icon: '⚡', color: '#9b59b6', desc: '神经元异常同步放电' },
  { id: 'psychiatric', name: '精神情感障碍', icon: '💭', color: '#3498db', desc: '神经递质及脑功能网络失调' },
  { id: 'tumor', name: '颅脑肿瘤', icon: '🦠', color: '#e91e63', desc: '脑内异常组织增生' },
  { id: 'infectious', name: '感染与炎症', icon: '🦟', color: '#ff6f00', desc: '病原体侵入或免疫介导的炎症' },
  { id: 'developmental', name: '发育与遗传', icon: '🧬', color: '#00bcd4', desc: '先天性结构异常或基因突变' },
  { id: 'traumatic', name: '颅脑创伤', icon: '💥', color: '#ff5722', desc: '外力导致的脑组织损伤' },
  { id: 'demyelinating', name: '脱髓鞘疾病', icon: '🔄', color: '#7cb342', desc: '髓鞘破坏导致神经传导障碍' },
  { id: 'other', name: '其他病症', icon: '📋', color: '#78909c', desc: '其他脑部相关疾病' },
];
