// "Veltrix_Monologue": every thought the brain had, newest kept.
import { defineDatabase } from '../../lib/idb.js';

export const MONOLOGUE_STORE = 'monologues';

export const monologueDb = defineDatabase({
  name: 'Veltrix_Monologue',
  version: 1,
  userId: () => globalThis.window?.__VELTRIX_USER__?.id,
  upgrade(db) {
    if (db.objectStoreNames.contains(MONOLOGUE_STORE)) return;
    const store = db.createObjectStore(MONOLOGUE_STORE, { keyPath: 'id', autoIncrement: true });
    store.createIndex('timestamp', 'timestamp', { unique: false });
    store.createIndex('emotion', 'emotion', { unique: false });
  },
});
