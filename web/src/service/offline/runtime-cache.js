// The runtime cache: the page's own scripts and style sheets are put into it at start-up so
// a later visit without network finds them; its figures feed the offline panel.
import { fetchWithRetry } from '../error-center/index.js';
import { CACHE_VERSION, RUNTIME_CACHE } from './categories.js';

function pageAssets(doc = globalThis.document) {
  if (!doc) return [];
  const scripts = [...doc.querySelectorAll('script[src]')].map((s) => s.src);
  const sheets = [...doc.querySelectorAll('link[rel="stylesheet"][href]')].map((l) => l.href);
  return [...new Set([...scripts, ...sheets].filter(Boolean))];
}

/** Resolves to the number of addresses stored; failures are skipped. */
export async function warmRuntimeCache() {
  if (!globalThis.caches?.open) return 0;
  let stored = 0;
  try {
    const cache = await globalThis.caches.open(RUNTIME_CACHE);
    for (const address of pageAssets()) {
      const response = await fetchWithRetry(address, { timeout: 15000, retries: 1, description: `缓存: ${address}` });
      if (!response?.ok) continue;
      try {
        await cache.put(address, response);
        stored++;
      } catch {
        /* one asset that cannot be stored does not stop the others */
      }
    }
  } catch {
    /* no cache storage here */
  }
  return stored;
}

/** {available, version, caches: [{name, count, current}]} */
export async function getCacheStats() {
  const stats = { available: false, version: CACHE_VERSION, caches: [] };
  const storage = globalThis.caches;
  if (!storage?.keys) return stats;
  try {
    const names = await storage.keys();
    for (const name of names) {
      const cache = await storage.open(name);
      const keys = await cache.keys();
      stats.caches.push({ name, count: keys.length, current: name.startsWith(CACHE_VERSION) });
    }
    stats.available = true;
  } catch {
    /* figures stay empty */
  }
  return stats;
}
