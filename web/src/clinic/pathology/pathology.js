// The current disorder and its lesion overlay. Exactly one disorder is current; the start
// state is "normal". A choice made by the user holds until the user chooses again; the
// medical analysis may only lead while no disorder was chosen by hand.
import * as THREE from 'three';
import { DISEASES } from './catalogue.js';
import { LOBE_CENTERS } from '../../scene/brain/lobes.js';
import { isKnownDisease, pathologyRecord } from './models.js';
import { animateOverlay, buildOverlay, clearOverlay, createOverlayGroup } from './overlay.js';

const state = {
  current: 'normal',
  chosenByUser: false,
  group: null,
  centers: LOBE_CENTERS,
  facing: new THREE.Vector3(0, 0, 5),
};

/** Creates the empty overlay group in the scene (once); `config` gives region centres and the start view. */
export function initPathology(scene, config = null) {
  if (config?.regionCenters) state.centers = config.regionCenters;
  const p = config?.camera?.position;
  state.facing = p ? new THREE.Vector3(p.x ?? p[0], p.y ?? p[1], p.z ?? p[2]) : new THREE.Vector3(0, 0, 5);
  if (!state.group) state.group = createOverlayGroup(scene);
  else if (scene && state.group.parent !== scene) scene.add(state.group);
  buildOverlay(state.group, DISEASES[state.current], state.centers, state.facing);
  return state.group;
}

/**
 * Makes a catalogue disorder current and redraws the lesions; an unknown id changes
 * nothing (false). `options.source` "analysis" marks a switch the analysis made; any
 * other switch is the user's (choosing "normal" hands the view back to the analysis).
 */
export function setPathology(id, options = {}) {
  if (!isKnownDisease(id)) return false;
  state.current = id;
  if (options?.source !== 'analysis') state.chosenByUser = id !== 'normal';
  if (state.group) buildOverlay(state.group, DISEASES[id], state.centers, state.facing);
  return true;
}

/** Per-frame pulse of the lesions (t: elapsed seconds). */
export function updatePathology(t) {
  if (state.group && state.group.children.length) animateOverlay(state.group, t);
}

export function getCurrentPathology() {
  return pathologyRecord(state.current);
}

export function getCurrentPathologyId() {
  return state.current;
}

/** True while a disorder the user chose is shown (the analysis then only suggests). */
export function isChosenByUser() {
  return state.chosenByUser;
}

export function getOverlayGroup() {
  return state.group;
}

/** Back to the start state (tests and page teardown). */
export function resetPathology() {
  state.current = 'normal';
  state.chosenByUser = false;
  if (state.group) {
    clearOverlay(state.group);
    state.group.parent?.remove(state.group);
  }
  state.group = null;
  state.centers = LOBE_CENTERS;
}
