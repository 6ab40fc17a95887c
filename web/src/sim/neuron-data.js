// Tables of the spiking-neuron model: the seven cell types and the drug effects on a
// single cell. Data only; the model lives in neuron.js.

/** Cell types keyed by short code: role, the four model parameters, text and colour. */
export const NEURON_TYPES = {
  RS: {
    name: 'Regular Spiking', type: 'excitatory', a: 0.02, b: 0.2, c: -65, d: 8,
    description: '常规放电神经元，皮层中最常见的兴奋性神经元', color: '#e74c3c',
  },
  IB: {
    name: 'Intrinsically Bursting', type: 'excitatory', a: 0.02, b: 0.2, c: -55, d: 4,
    description: '内源性爆发神经元，先爆发后常规放电', color: '#f39c12',
  },
  CH: {
    name: 'Chattering', type: 'excitatory', a: 0.02, b: 0.2, c: -50, d: 2,
    description: '快速节律放电，与40Hz gamma振荡相关', color: '#e67e22',
  },
  FS: {
    name: 'Fast Spiking', type: 'inhibitory', a: 0.1, b: 0.2, c: -65, d: 2,
    description: '快速放电抑制性神经元，无明显放电适应', color: '#3498db',
  },
  LTS: {
    name: 'Low Threshold Spiking', type: 'inhibitory', a: 0.02, b: 0.25, c: -65, d: 2,
    description: '低阈值放电抑制性神经元', color: '#2ecc71',
  },
  TC: {
    name: 'Thalamo-cortical', type: 'relay', a: 0.02, b: 0.25, c: -65, d: 0.05,
    description: '丘脑皮层中继神经元，有振荡模式', color: '#9b59b6',
  },
  RZ: {
    name: 'Resonator', type: 'inhibitory', a: 0.1, b: 0.26, c: -65, d: 2,
    description: '谐振器神经元，对特定频率输入有选择性响应', color: '#1abc9c',
  },
};

/** Type codes in a fixed order; a neuron's type is stored as an index into this list. */
export const NEURON_TYPE_KEYS = Object.keys(NEURON_TYPES);

/**
 * Drug effects on one neuron, for a dose d in 0..1. Each listed field is set to
 * base + slope × d; fields a drug does not list keep their current value.
 */
export const NEURON_DRUG_EFFECTS = {
  caffeine: { excitability: [1, 0.3], recovery: [1, 0.1] },
  alcohol: { excitability: [1, -0.4], recovery: [1, -0.2] },
  benzodiazepine: { excitability: [1, -0.5], recovery: [1, 0.3] },
  amphetamine: { excitability: [1, 0.6], threshold: [0, -5] },
  ssri: { excitability: [1, 0.1] },
  anesthetic: { excitability: [1, -0.7], threshold: [0, 10] },
};

/** Pathology kind -> the modifier it sets. */
export const NEURON_PATHOLOGY_FIELDS = {
  epilepsy: 'hyperexcitability',
  alzheimer: 'degeneration',
  stroke: 'ischemia',
};
