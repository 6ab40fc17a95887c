// The seven daily phases of the digital brain, keyed by id. Hours are [start, end):
// a start greater than the end wraps over midnight. Together they cover all 24 hours.

export const PHASES = {
  wake: {
    id: 'wake', name: '醒来', englishName: 'Wake', hours: [6, 7], color: '#f39c12', icon: '🌅',
    energy: 0.9, activity: 'high', description: '完成睡眠收尾，生成晨报，等待主人登录',
  },
  activeMorning: {
    id: 'activeMorning', name: '上午活跃', englishName: 'Active Morning', hours: [7, 12], color: '#e74c3c', icon: '☀️',
    energy: 0.95, activity: 'high', description: '与主人交互，同步学习行为模式，主动查询知识',
  },
  nap: {
    id: 'nap', name: '午休', englishName: 'Noon Nap', hours: [12, 13], color: '#2ecc71', icon: '🌤️',
    energy: 0.6, activity: 'low', description: '轻度整理上午知识，降低响应速度',
  },
  activeAfternoon: {
    id: 'activeAfternoon', name: '下午活跃', englishName: 'Active Afternoon', hours: [13, 18], color: '#3498db', icon: '🌞',
    energy: 0.85, activity: 'high', description: '继续交互和学习，高峰期随时深度对话',
  },
  evening: {
    id: 'evening', name: '晚间', englishName: 'Evening', hours: [18, 22], color: '#9b59b6', icon: '🌆',
    energy: 0.6, activity: 'medium', description: '整理一天知识，主人有空深度讨论，不在则自主探索',
  },
  lightSleep: {
    id: 'lightSleep', name: '轻度睡眠', englishName: 'Light Sleep', hours: [22, 2], color: '#34495e', icon: '🌙',
    energy: 0.3, activity: 'sleeping', description: '轻度整理，准备梦境',
  },
  deepSleep: {
    id: 'deepSleep', name: '深度睡眠', englishName: 'Deep Sleep', hours: [2, 6], color: '#1a1a2e', icon: '🌌',
    energy: 0.1, activity: 'sleeping', description: '完整四阶段梦境：记忆巩固、创意重组、速度训练、情绪调节',
  },
};

/** Search order, and the order in which phases follow each other (wrapping). */
export const PHASE_ORDER = ['wake', 'activeMorning', 'nap', 'activeAfternoon', 'evening', 'lightSleep', 'deepSleep'];

const ACTIVE = { observe: 0.2, think: 0.2, interact: 0.2, rest: 0.1, explore: 0.15, speak: 0.08, listen: 0.07 };

/** Heartbeat action weights per phase. */
export const PHASE_ACTION_WEIGHTS = {
  wake: { observe: 0.25, think: 0.15, interact: 0.15, rest: 0.15, explore: 0.1, speak: 0.1, listen: 0.1 },
  activeMorning: ACTIVE,
  activeAfternoon: ACTIVE,
  nap: { observe: 0.15, think: 0.25, interact: 0.05, rest: 0.35, explore: 0.1, speak: 0.05, listen: 0.05 },
  evening: { observe: 0.15, think: 0.25, interact: 0.1, rest: 0.15, explore: 0.2, speak: 0.08, listen: 0.07 },
  lightSleep: { observe: 0.1, think: 0.2, interact: 0.03, rest: 0.45, explore: 0.1, speak: 0.02, listen: 0.1 },
  deepSleep: { observe: 0.05, think: 0.3, interact: 0.02, rest: 0.5, explore: 0.1, speak: 0.01, listen: 0.02 },
};

export const DEFAULT_ACTION_WEIGHTS = { observe: 0.2, think: 0.2, interact: 0.1, rest: 0.2, explore: 0.15, speak: 0.1, listen: 0.05 };
