// What the sync queue carries and where each kind goes. Data only.

export const QUEUE_KEY = 'veltrix_sync_queue_v7';
export const CACHE_VERSION = 'veltrix-v7';
export const RUNTIME_CACHE = 'veltrix-runtime-v6';

/** category -> {label shown in the sync sheet, service path} */
export const SYNC_CATEGORIES = {
  brainState: { label: '🧠 大脑状态', path: '/api/brain/brain-state/sync' },
  knowledge: { label: '📚 知识图谱', path: '/api/brain/knowledge/sync' },
  narrative: { label: '📖 叙事里程碑', path: '/api/brain/narrative/sync' },
  snnProfile: { label: '🧬 SNN档案', path: '/api/brain/snn-profile/sync' },
};

export const CATEGORY_NAMES = Object.keys(SYNC_CATEGORIES);

/** Entries younger than this wait for the next unforced sync. */
export const MIN_ENTRY_AGE_MS = 60000;
export const AUTO_SYNC_INTERVAL = 120000;
export const SYNC_TIMEOUT = 8000;
