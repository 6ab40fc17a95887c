// Guarded local storage: reads fall back to a default, writes never throw
// (private mode, quota, or a page without storage must not stop an engine).

function store() {
  try {
    return globalThis.localStorage || null;
  } catch {
    return null;
  }
}

export function readText(key, fallback = null) {
  try {
    const value = store()?.getItem(key);
    return value == null ? fallback : value;
  } catch {
    return fallback;
  }
}

export function writeText(key, value) {
  try {
    const s = store();
    if (!s) return false;
    s.setItem(key, String(value));
    return true;
  } catch {
    return false;
  }
}

/** Parsed JSON under key; the fallback when missing or unreadable. */
export function readJSON(key, fallback = null) {
  const text = readText(key, null);
  if (text == null) return fallback;
  try {
    const value = JSON.parse(text);
    return value === null || value === undefined ? fallback : value;
  } catch {
    return fallback;
  }
}

export function writeJSON(key, value) {
  try {
    return writeText(key, JSON.stringify(value));
  } catch {
    return false;
  }
}

export function removeKey(key) {
  try {
    store()?.removeItem(key);
  } catch {
    /* ignored: nothing to undo */
  }
}
