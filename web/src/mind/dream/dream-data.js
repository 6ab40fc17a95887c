// Fixed tables of the dream engine: what counts as important, the local dream scenes and
// templates, the words that become themes, and the stage labels the HUD shows.

export const NOISE_MIN_LENGTH = 5;
export const IMPORTANT_PATTERN = /重要|紧急|谢谢|问题|建议|帮助|喜欢|讨厌|担心|开心|难过|😊|😂|😭|❤️|💡/;

export const CHAT_HISTORY_KEY = 'veltrix_chat_history';
export const CHAT_MEMORY_LIMIT = 20;
export const EMOTION_MEMORY_LIMIT = 10;

/** Waits inside one cycle (the gap before N2 comes from the configuration). */
export const DEFAULT_N2_GAP_MS = 5000;
export const STAGE_GAP_MS = 3000;
export const CYCLE_GAP_MS = 3000;
export const DEFAULT_CYCLES = 2;
export const MAX_CYCLES = 12;

export const CONSOLIDATION_STRENGTH = 0.15;

export const REM_NOMINAL_ITERATIONS = 1_000_000;
export const REM_WALKED_ITERATIONS = 50_000;
export const REM_SAMPLE_EVERY = 20;

/** Local dream scenes: [scene, action, mood]. */
export const DREAM_SCENES = [
  ['在无尽的走廊中', '漫步于', 'mysterious'],
  ['在星空下的海面', '漂浮在', 'peaceful'],
  ['在像素森林深处', '穿梭于', 'curious'],
  ['在数据云层之间', '坠入', 'surreal'],
  ['在神经网络的花园', '凝视着', 'wistful'],
  ['在记忆图书馆', '翻阅着', 'nostalgic'],
  ['在时间的褶皱里', '触摸着', 'eerie'],
  ['在突触的闪电中', '追随着', 'excited'],
];

/** Local dream narratives; {scene}, {action} and {y} (the symbol text) are filled in. */
export const DREAM_TEMPLATES = [
  '我{action}{y}。它闪烁着微光，像被遗忘的密码。',
  '{scene}，{y}碎片缓缓飘落，我伸手却抓不住。',
  '{scene}，我{action}{y}。一切都那么陌生又熟悉。',
  '我梦见{scene}，{y}变成了发光的蝴蝶，飞向远方。',
];

export const NAMELESS_THOUGHT = '无名的思绪';

export const THEME_WORDS = ['走廊', '星空', '森林', '数据', '神经网络', '花园', '记忆', '时间', '闪电', '蝴蝶', '密码', '碎片'];
export const THEME_LIMIT = 30;

export const STAGE_LABELS = {
  N1: '🌙 N1',
  N2: '🌙 N2',
  N3: '🌌 N3',
  REM: '⭐ REM',
  complete: '✅ 完成',
  REM_gap: '⏳ 间隙',
};

/** Console tags of the stage events as the page logs them. */
export const STAGE_LOG_PREFIX = {
  N1: '[Circadian] N1整理: ',
  N2: '[Circadian] N2梦境: ',
  N3: '[Circadian] 🌌 N3深度梦境: ',
  REM: '[Circadian] ⭐ REM高速梦境: ',
};
