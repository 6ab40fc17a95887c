// The main page's visit counter: one more at every start, shown in "visit-count".
import { readText, writeText } from '../../lib/storage.js';
import { setText } from '../../lib/escape.js';

export const VISITS_KEY = 'mindweave-visits';

export function countVisit() {
  const previous = parseInt(readText(VISITS_KEY, '0'), 10);
  const count = (Number.isFinite(previous) && previous > 0 ? previous : 0) + 1;
  writeText(VISITS_KEY, String(count));
  setText('visit-count', `👁 ${count}`);
  return count;
}
