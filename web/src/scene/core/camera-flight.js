// One camera flight at a time: camera position and orbit target move together along
// the cubic in-out curve. Vectors are allocated once per flight, never per frame.
import { Vector3 } from 'three';
import { easeInOutCubic } from './easing.js';

export function createFlight(camera, controls, position, target, duration, onComplete) {
  return {
    fromPosition: camera.position.clone(),
    toPosition: new Vector3(position.x, position.y, position.z),
    fromTarget: controls.target.clone(),
    toTarget: new Vector3(target.x, target.y, target.z),
    progress: 0,
    duration: duration > 0 ? duration : 0.001,
    onComplete: onComplete || null,
  };
}

/** Advances the flight by dt seconds; returns true when it has reached its end. */
export function stepFlight(flight, dt, camera, controls) {
  flight.progress += dt / flight.duration;
  if (flight.progress >= 1) {
    camera.position.copy(flight.toPosition);
    controls.target.copy(flight.toTarget);
    return true;
  }
  const e = easeInOutCubic(flight.progress);
  camera.position.lerpVectors(flight.fromPosition, flight.toPosition, e);
  controls.target.lerpVectors(flight.fromTarget, flight.toTarget, e);
  return false;
}
