// Guided tour: flies to each configured region in turn and stays there for the dwell
// time after the flight. Driven by flight completions and a timer; no per-frame work.
import { setTimer, clearTimer } from '../lib/clock.js';

const FALLBACK_DWELL_MS = 3000;

export class Tour {
  /** @param brain the facade: config, flyTo(id, onDone), resetView(), hideLabel(), _emit(name, data) */
  constructor(brain) {
    this.brain = brain;
    this.running = false;
    this.currentIndex = -1;
    this.dwellTimer = null;
    this.dwellTime = FALLBACK_DWELL_MS;
    this.regions = (brain.config?.regions || []).slice();
  }

  start(options = {}) {
    if (this.running) return false;
    this.running = true;
    this.currentIndex = -1;
    this.dwellTime = options.dwellTime ?? this.brain.config?.tour?.dwellTime ?? FALLBACK_DWELL_MS;
    this.brain._emit('tourStart', { total: this.regions.length, dwellTime: this.dwellTime });
    if (this.regions.length === 0) {
      this.stop();
      return false;
    }
    this._show(0);
    return true;
  }

  next() {
    if (!this.running) return;
    this._clearDwell();
    if (this.currentIndex + 1 >= this.regions.length) this.stop();
    else this._show(this.currentIndex + 1);
  }

  prev() {
    if (!this.running || this.currentIndex <= 0) return;
    this._clearDwell();
    this._show(this.currentIndex - 1);
  }

  stop() {
    if (!this.running) return false;
    this.running = false;
    this._clearDwell();
    this.brain.hideLabel?.();
    this.brain.resetView();
    this.brain._emit('tourEnd', { index: this.currentIndex, total: this.regions.length });
    return true;
  }

  _show(i) {
    this.currentIndex = i;
    const region = this.regions[i];
    this.brain._emit('tourStep', { region, index: i, total: this.regions.length });
    this.brain.flyTo(region.id, () => {
      // A stopped tour, or one that has moved on to another step meanwhile, ignores a late completion.
      if (!this.running || this.currentIndex !== i) return;
      this._clearDwell();
      this.dwellTimer = setTimer(() => {
        this.dwellTimer = null;
        this.next();
      }, this.dwellTime);
    });
  }

  _clearDwell() {
    if (this.dwellTimer != null) clearTimer(this.dwellTimer);
    this.dwellTimer = null;
  }
}
