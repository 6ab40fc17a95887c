// Moving what the brain gathered while signed out to the account that just signed in:
// the brain-state record into the user's own database, monologues and dreams to the service.
// The signed-out copies are deleted only when everything arrived; otherwise they stay.
import { fetchWithRetry } from '../error-center/index.js';
import { UBS_DB_NAME, UBS_RECORD_ID, UBS_STORE } from '../../mind/ubs/store.js';
import { MONOLOGUE_STORE } from '../../mind/monologue/db.js';
import { LOG_STORE } from '../../mind/dream/db.js';
import { deleteDatabase, readAllRecords, readRecord, writeRecord } from './anonymous-stores.js';

export const MONOLOGUE_DB = 'Veltrix_Monologue';
export const DREAM_DB = 'Veltrix_Dreams';

function origin() {
  return globalThis.location?.origin || '';
}

/** POSTs the records; true only when the service answered without an error. */
async function upload(path, field, records, token, description) {
  const response = await fetchWithRetry(`${origin()}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: JSON.stringify({ [field]: records }),
    timeout: 8000,
    retries: 1,
    description,
  });
  if (!response) throw new Error(`${description} 无应答`);
  let answer = null;
  try {
    answer = await response.json();
  } catch {
    answer = null;
  }
  if (!answer || typeof answer !== 'object' || answer.error) {
    throw new Error(`${description}: ${answer?.error || '应答无效'}`);
  }
}

/**
 * Runs after a successful registration or sign-in; never throws (a failure is logged and
 * the signed-out data stays). Resolves to true when everything was moved.
 */
export async function transferAnonymousData(token, userId) {
  try {
    const brainState = await readRecord(UBS_DB_NAME, UBS_STORE, UBS_RECORD_ID);
    if (brainState) await writeRecord(`${UBS_DB_NAME}_${userId}`, UBS_STORE, brainState);

    const monologues = await readAllRecords(MONOLOGUE_DB, MONOLOGUE_STORE);
    if (monologues.length) await upload('/api/brain/monologues/sync', 'monologues', monologues, token, '匿名数据转移: 独白');

    const dreams = await readAllRecords(DREAM_DB, LOG_STORE);
    if (dreams.length) await upload('/api/brain/dreams/sync', 'dreams', dreams, token, '匿名数据转移: 梦境');

    await Promise.all([UBS_DB_NAME, MONOLOGUE_DB, DREAM_DB].map(deleteDatabase));
    if (brainState || monologues.length || dreams.length) console.log('[Auth] 匿名数据已转移至注册账户');
    return true;
  } catch (err) {
    console.warn('[Auth] 匿名数据转移失败（不影响使用）:', err?.message || err);
    return false;
  }
}
