// Time of the last user input: clicks, touches, keys, mouse moves and the
// "brain:userInteraction" / "brain:autoInteract" events. The play engine asks how long
// the user has been idle.

let lastInput = performance.now();
let installed = false;

function touch() {
  lastInput = performance.now();
}

export function installActivityTracking(target = globalThis.window) {
  if (installed || !target) return;
  installed = true;
  const passive = { passive: true, capture: true };
  for (const type of ['click', 'touchstart', 'keydown', 'mousemove']) target.addEventListener(type, touch, passive);
  target.addEventListener('brain:userInteraction', touch);
  target.addEventListener('brain:autoInteract', touch);
}

/** Milliseconds since the last user input. */
export function idleMs() {
  return performance.now() - lastInput;
}
