// One IndexedDB helper for every engine. A database is opened once per page; a
// per-user database takes "_" + user id, and that name is fixed at the first open
// (a later sign-in, or a close and reopen, does not move an engine that already opened its store).
// Every operation is guarded: a missing or failing IndexedDB yields the fallback.

function requestToPromise(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/**
 * @param {object} def
 * @param {string} def.name base name, e.g. "Veltrix_Dreams"
 * @param {number} [def.version=1]
 * @param {(db: IDBDatabase, oldVersion: number, tx: IDBTransaction) => void} def.upgrade creates stores
 * @param {() => (string|number|null|undefined)} [def.userId] per-user suffix, read at first open
 */
export function defineDatabase({ name, version = 1, upgrade, userId }) {
  let opening = null;
  let chosenName = null;

  function open() {
    if (opening) return opening;
    if (chosenName === null) {
      let suffix = null;
      try {
        suffix = userId ? userId() : null;
      } catch {
        suffix = null;
      }
      chosenName = suffix != null && suffix !== '' ? `${name}_${suffix}` : name;
    }
    opening = new Promise((resolve) => {
      let request;
      try {
        const factory = globalThis.indexedDB;
        if (!factory) return resolve(null);
        request = factory.open(chosenName, version);
      } catch (err) {
        console.warn(`[IDB] ${chosenName} 无法打开`, err);
        return resolve(null);
      }
      request.onupgradeneeded = (event) => {
        try {
          upgrade?.(request.result, event.oldVersion, request.transaction);
        } catch (err) {
          console.warn(`[IDB] ${chosenName} 升级失败`, err);
        }
      };
      request.onsuccess = () => {
        const db = request.result;
        db.onversionchange = () => db.close();
        resolve(db);
      };
      request.onerror = () => {
        console.warn(`[IDB] ${chosenName} 打开失败`, request.error);
        resolve(null);
      };
      request.onblocked = () => console.warn(`[IDB] ${chosenName} 被其他页面占用`);
    });
    return opening;
  }

  // `settle` turns the request's result into the answer; a failure always yields the fallback.
  async function run(storeName, mode, action, fallback, settle = (result) => (result === undefined ? fallback : result)) {
    try {
      const db = await open();
      if (!db || !db.objectStoreNames.contains(storeName)) return fallback;
      const tx = db.transaction(storeName, mode);
      const result = await requestToPromise(action(tx.objectStore(storeName)));
      if (mode === 'readwrite') {
        await new Promise((resolve, reject) => {
          tx.oncomplete = resolve;
          tx.onerror = () => reject(tx.error);
          tx.onabort = () => reject(tx.error);
        });
      }
      return settle(result);
    } catch (err) {
      console.warn(`[IDB] ${chosenName}/${storeName} 操作失败`, err);
      return fallback;
    }
  }

  return {
    open,
    /** The name chosen at first open (null before). */
    get name() {
      return chosenName;
    },
    get: (store, key, fallback = null) => run(store, 'readonly', (s) => s.get(key), fallback),
    getAll: (store, fallback = []) => run(store, 'readonly', (s) => s.getAll(), fallback),
    getAllFromIndex: (store, index, query, fallback = []) =>
      run(store, 'readonly', (s) => s.index(index).getAll(query), fallback),
    count: (store, fallback = 0) => run(store, 'readonly', (s) => s.count(), fallback),
    /** Resolves to the key written, or null on failure. */
    put: (store, value, key) => run(store, 'readwrite', (s) => (key === undefined ? s.put(value) : s.put(value, key)), null),
    /** Resolve to true once done, false when the store could not be reached. */
    delete: (store, key) => run(store, 'readwrite', (s) => s.delete(key), false, () => true),
    clear: (store) => run(store, 'readwrite', (s) => s.clear(), false, () => true),
    async close() {
      const db = opening ? await opening : null;
      db?.close();
      opening = null;
    },
  };
}
