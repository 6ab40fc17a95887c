// Copies of thoughts for the signed-in owner's account; nothing is sent without a token and a
// failed or offline answer changes nothing.
import { readText } from '../../lib/storage.js';
import { fetchWithRetry } from '../../service/error-center/index.js';

export const MONOLOGUE_SYNC_PATH = '/api/brain/monologues/sync';

export function postMonologue(text, emotion) {
  const token = readText('veltrix_token', null);
  if (!token) return Promise.resolve(false);
  return Promise.resolve()
    .then(() => fetchWithRetry(MONOLOGUE_SYNC_PATH, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({ monologues: [{ text, emotion, context: '' }] }),
      retries: 1,
      description: '独白同步',
    }))
    .then((response) => Boolean(response && response.ok))
    .catch(() => false);
}
