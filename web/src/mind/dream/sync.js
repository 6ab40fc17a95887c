// Copies of dream log records for the signed-in owner's account. Without a sign-in token
// nothing is sent; a failed or offline answer changes nothing here.
import { readText } from '../../lib/storage.js';
import { fetchWithRetry } from '../../service/error-center/index.js';

export const DREAM_SYNC_PATH = '/api/brain/dreams/sync';

export function postDreamRecord(record) {
  const token = readText('veltrix_token', null);
  if (!token) return Promise.resolve(false);
  return Promise.resolve()
    .then(() => fetchWithRetry(DREAM_SYNC_PATH, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({ dreams: [record] }),
      retries: 1,
      description: '梦境同步',
    }))
    .then((response) => Boolean(response && response.ok))
    .catch(() => false);
}
