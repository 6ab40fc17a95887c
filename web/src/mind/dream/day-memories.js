// The page's day, written down for the night: regions the owner looked at, what the owner
// said, and the brain's own inner thoughts. They wait unprocessed in "short_term_memories"
// until a sleep cycle evaluates them.
import { now } from '../../lib/clock.js';
import { dreamDb, MEMORY_STORE } from './db.js';

/** The store is trimmed to its newest records so a long-running page does not grow it forever. */
export const STORED_MEMORY_LIMIT = 200;

export async function recordDayMemory({ role, content, source }) {
  const text = typeof content === 'string' ? content.trim().slice(0, 200) : '';
  if (!text) return null;
  const key = await dreamDb.put(MEMORY_STORE, {
    type: 'interaction',
    role,
    content: text,
    timestamp: now(),
    source,
    important: false,
    processed: false,
  });
  await pruneMemories();
  return key;
}

async function pruneMemories() {
  const count = await dreamDb.count(MEMORY_STORE, 0);
  if (count <= STORED_MEMORY_LIMIT) return;
  const records = await dreamDb.getAll(MEMORY_STORE, []);
  records.sort((a, b) => (Number(a.timestamp) || 0) - (Number(b.timestamp) || 0));
  for (const record of records.slice(0, records.length - STORED_MEMORY_LIMIT)) {
    await dreamDb.delete(MEMORY_STORE, record.id);
  }
}
