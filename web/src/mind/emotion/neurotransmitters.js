// The three transmitter pools: releases push a level up or down within its limits, and
// every update lets each level drift back toward its baseline.
import { now } from '../../lib/clock.js';
import { NT_CONFIG, NT_NAMES, RECENT_RELEASES } from './emotion-data.js';

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));
const DECAY_EPSILON = 0.001;

export class NeurotransmitterSystem {
  constructor() {
    this.pools = {};
    for (const name of NT_NAMES) {
      const config = { ...NT_CONFIG[name] };
      this.pools[name] = { level: config.baseline, config, recentReleases: [] };
    }
  }

  /** Adds amount × sensitivity (clamped) and logs the release; unknown pools are ignored. */
  release(name, amount, source = 'unknown') {
    const pool = this.pools[name];
    const value = Number(amount);
    if (!pool || !Number.isFinite(value)) return false;
    const { min, max, sensitivity } = pool.config;
    pool.level = clamp(pool.level + value * sensitivity, min, max);
    pool.recentReleases.push({ time: now(), amount: value, source });
    if (pool.recentReleases.length > RECENT_RELEASES) pool.recentReleases.shift();
    return true;
  }

  setLevel(name, level) {
    const pool = this.pools[name];
    const value = Number(level);
    if (!pool || !Number.isFinite(value)) return false;
    pool.level = clamp(value, pool.config.min, pool.config.max);
    return true;
  }

  getLevel(name) {
    return this.pools[name]?.level ?? 0;
  }

  getAllLevels() {
    return {
      dopamine: this.pools.dopamine.level,
      serotonin: this.pools.serotonin.level,
      norepinephrine: this.pools.norepinephrine.level,
    };
  }

  /** Moves each level toward its baseline by decayRate per sixtieth of a second, never past it. */
  update(elapsedMs) {
    const ms = Number(elapsedMs);
    if (!Number.isFinite(ms) || ms <= 0) return;
    for (const name of NT_NAMES) {
      const pool = this.pools[name];
      const { baseline, decayRate } = pool.config;
      const gap = baseline - pool.level;
      if (Math.abs(gap) <= DECAY_EPSILON) continue;
      const step = decayRate * (ms / 1000) * 60;
      pool.level = Math.abs(gap) <= step ? baseline : pool.level + Math.sign(gap) * step;
    }
  }

  getPleasureLevel() {
    return 0.5 * this.pools.dopamine.level + 0.5 * this.pools.serotonin.level;
  }

  getArousalLevel() {
    const { dopamine, serotonin, norepinephrine } = this.pools;
    return 0.3 * dopamine.level + 0.5 * norepinephrine.level + 0.2 * (1 - serotonin.level);
  }

  getDominanceLevel() {
    return 0.4 * this.pools.dopamine.level + 0.6 * this.pools.norepinephrine.level;
  }

  /** [pleasure, arousal, dominance], each −1..1. */
  toPAD() {
    return [2 * this.getPleasureLevel() - 1, 2 * this.getArousalLevel() - 1, 2 * this.getDominanceLevel() - 1];
  }
}
