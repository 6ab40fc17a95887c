// Which daily phase the local wall clock is in, and how far through it.
import { currentDate } from '../../lib/clock.js';
import { PHASES, PHASE_ORDER, PHASE_ACTION_WEIGHTS, DEFAULT_ACTION_WEIGHTS } from './phases.js';

function wraps(phase) {
  return phase.hours[0] > phase.hours[1];
}

function matches(phase, hour) {
  const [start, end] = phase.hours;
  return wraps(phase) ? hour >= start || hour < end : hour >= start && hour < end;
}

/**
 * The phase of the current local time shifted by `offset` hours.
 * @returns {{phase, hour, minute, nextPhase, progress, phaseIndex, isSleepPhase, offset}}
 */
export function getCurrentPhase(offset = 0) {
  const date = currentDate();
  const shift = Math.trunc(Number(offset)) || 0;
  const hour = (((date.getHours() + shift) % 24) + 24) % 24;
  const minute = date.getMinutes();

  let phaseIndex = PHASE_ORDER.findIndex((id) => matches(PHASES[id], hour));
  if (phaseIndex < 0) phaseIndex = 0; // unreachable: the table covers the whole day
  const phase = PHASES[PHASE_ORDER[phaseIndex]];
  const nextPhase = PHASES[PHASE_ORDER[(phaseIndex + 1) % PHASE_ORDER.length]];

  const [start, end] = phase.hours;
  const length = (wraps(phase) ? 24 - start + end : end - start) * 60;
  const elapsed = (wraps(phase) && hour < start ? 24 - start + hour : hour - start) * 60 + minute;
  const progress = Math.min(1, Math.max(0, elapsed / length));

  return {
    phase,
    hour,
    minute,
    nextPhase,
    progress,
    phaseIndex,
    isSleepPhase: phase.activity === 'sleeping',
    offset: shift,
  };
}

export function getPhaseById(id) {
  return Object.prototype.hasOwnProperty.call(PHASES, id) ? PHASES[id] : undefined;
}

export function isSleepPhase() {
  return getCurrentPhase(0).isSleepPhase;
}

export function getPhaseActionWeights() {
  const { phase } = getCurrentPhase(0);
  return { ...(PHASE_ACTION_WEIGHTS[phase.id] || DEFAULT_ACTION_WEIGHTS) };
}
