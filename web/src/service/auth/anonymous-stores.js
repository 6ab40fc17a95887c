// Direct access to the signed-out databases for the data move. Unlike the engines' own
// handles these never create a database by looking at it: a database or store that is not
// there reads as empty, and a target store is created only where it is written.

function promised(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** Opens an existing database, or resolves to null when there is none. */
function openExisting(name) {
  const factory = globalThis.indexedDB;
  if (!factory) return Promise.resolve(null);
  return new Promise((resolve, reject) => {
    let missing = false;
    const request = factory.open(name);
    request.onupgradeneeded = () => {
      // Only a database that did not exist upgrades from nothing: undo its creation.
      missing = true;
      request.transaction.abort();
    };
    request.onsuccess = () => {
      const db = request.result;
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = (event) => {
      if (missing) {
        event.preventDefault?.();
        resolve(null);
      } else reject(request.error);
    };
  });
}

async function withStore(name, storeName, read) {
  const db = await openExisting(name);
  if (!db) return undefined;
  try {
    if (!db.objectStoreNames.contains(storeName)) return undefined;
    return await promised(read(db.transaction(storeName, 'readonly').objectStore(storeName)));
  } finally {
    db.close();
  }
}

/** All records of a store ([] when the database or store is missing). */
export async function readAllRecords(name, storeName) {
  const records = await withStore(name, storeName, (store) => store.getAll());
  return Array.isArray(records) ? records : [];
}

/** One record by key (null when missing). */
export async function readRecord(name, storeName, key) {
  const record = await withStore(name, storeName, (store) => store.get(key));
  return record === undefined ? null : record;
}

function openForWrite(name, storeName, version) {
  return new Promise((resolve, reject) => {
    const request = version ? globalThis.indexedDB.open(name, version) : globalThis.indexedDB.open(name);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(storeName)) db.createObjectStore(storeName, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** Writes a record (key path `id`), creating the database (version 1) or the store when missing. */
export async function writeRecord(name, storeName, record) {
  if (!globalThis.indexedDB) throw new Error('IndexedDB 不可用');
  let db = await openForWrite(name, storeName);
  if (!db.objectStoreNames.contains(storeName)) {
    const next = db.version + 1;
    db.close();
    db = await openForWrite(name, storeName, next);
  }
  try {
    const tx = db.transaction(storeName, 'readwrite');
    tx.objectStore(storeName).put(record);
    await new Promise((resolve, reject) => {
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('写入被中止'));
    });
  } finally {
    db.close();
  }
}

const BLOCKED_WAIT_MS = 3000;

/**
 * Deletes a database; resolves once it is gone, could not be deleted, or has been held open
 * by another page for a while (the deletion then completes when that page lets go).
 */
export function deleteDatabase(name) {
  const factory = globalThis.indexedDB;
  if (!factory) return Promise.resolve(false);
  return new Promise((resolve) => {
    const request = factory.deleteDatabase(name);
    request.onsuccess = () => resolve(true);
    request.onerror = () => resolve(false);
    request.onblocked = () => setTimeout(() => resolve(false), BLOCKED_WAIT_MS);
  });
}
