// Marks the brain dirty when it really changes: calls of the operations that change the
// network, the emotion engine or the twin are wrapped on the object itself; steady stepping
// is seen from the simulated time moving on (checked at each auto-save tick, not per step).

export const NETWORK_CHANGES = ['applyDrug', 'applyPathology', 'injectCurrent', 'injectToRegion', 'reset', 'restoreFrom', 'run'];
export const EMOTION_CHANGES = ['handleInteraction', 'processFaceState', 'setEmotion', 'releaseNeurotransmitter', 'setNTConfig', 'restoreFrom'];
export const TWIN_CHANGES = [
  'setPersonality', 'setCognitiveState', 'setCognitiveBaselines', 'injectStimulus', 'triggerPathology', 'start', 'stop', 'pause', 'resume',
];

/** Wraps the named methods of `target` so each call also runs onChange; returns the undo. */
export function watchCalls(target, names, onChange) {
  if (!target) return () => {};
  const wrapped = [];
  for (const name of names) {
    const original = target[name];
    if (typeof original !== 'function') continue;
    const hadOwn = Object.prototype.hasOwnProperty.call(target, name);
    target[name] = function watched(...args) {
      const result = original.apply(this, args);
      try {
        onChange(name);
      } catch {
        /* marking must never break the call */
      }
      return result;
    };
    wrapped.push([name, hadOwn, original]);
  }
  return () => {
    for (const [name, hadOwn, original] of wrapped) {
      if (hadOwn) target[name] = original;
      else delete target[name];
    }
  };
}

/** The simulated times that move while the brain runs. */
export function runningTimes(instance) {
  return [Number(instance.snn?.time) || 0, Number(instance.twin?.time) || 0];
}

export function timesMoved(before, after) {
  return before.length !== after.length || before.some((v, i) => v !== after[i]);
}
