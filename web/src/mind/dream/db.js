// "Veltrix_Dreams": the day's short-term memories, the dream queue and the dream log.
import { defineDatabase } from '../../lib/idb.js';

export const MEMORY_STORE = 'short_term_memories';
export const QUEUE_STORE = 'dream_queue';
export const LOG_STORE = 'dream_log';

export const dreamDb = defineDatabase({
  name: 'Veltrix_Dreams',
  version: 1,
  userId: () => globalThis.window?.__VELTRIX_USER__?.id,
  upgrade(db) {
    for (const store of [MEMORY_STORE, QUEUE_STORE, LOG_STORE]) {
      if (!db.objectStoreNames.contains(store)) db.createObjectStore(store, { keyPath: 'id', autoIncrement: true });
    }
  },
});
