// The main window's automatic sending: every two minutes, when the network is there and the
// queue holds anything, an unforced sync runs (a failure waits for the next round).
import { clearRepeating, setRepeating } from '../../lib/clock.js';
import { AUTO_SYNC_INTERVAL } from './categories.js';
import { getSyncStatus, isNetworkOnline, syncAll } from './engine.js';

let timer = null;

export function startAutoSync(interval = AUTO_SYNC_INTERVAL) {
  stopAutoSync();
  timer = setRepeating(() => {
    if (!isNetworkOnline() || getSyncStatus().total === 0) return;
    syncAll(false).catch(() => undefined);
  }, interval);
  return true;
}

export function stopAutoSync() {
  clearRepeating(timer);
  timer = null;
}
