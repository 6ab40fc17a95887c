// Region picking on the 3D view: hovering a neuron names its region in the floating
// label, clicking opens the region's sidebar. Pointer moves are coalesced to one ray
// per animation frame; a click that ends an orbit drag is not a pick.
import { Raycaster, Vector2 } from 'three';
import { lookupRegion } from '../scene/brain/regions.js';
import { hideRegionLabel, showRegionLabel } from '../scene/brain/region-label.js';
import { openRegionSidebar } from '../scene/brain/sidebar.js';

const DRAG_SLOP_PX = 4;

export function installPicking(brain, container) {
  const raycaster = new Raycaster();
  raycaster.params.Points.threshold = 0.03;
  const ndc = new Vector2();
  const hits = [];
  let pendingMove = null;
  let moveFrame = null;
  let downX = 0;
  let downY = 0;

  function regionAt(clientX, clientY) {
    const neurons = brain.neurons;
    if (!neurons?.mesh || !neurons.records || !brain.camera) return null;
    const rect = container.getBoundingClientRect();
    if (rect.width === 0 || rect.height === 0) return null;
    ndc.set(((clientX - rect.left) / rect.width) * 2 - 1, -((clientY - rect.top) / rect.height) * 2 + 1);
    raycaster.setFromCamera(ndc, brain.camera);
    hits.length = 0;
    raycaster.intersectObject(neurons.mesh, false, hits);
    const first = hits[0];
    if (!first) return null;
    const index = first.instanceId ?? first.index;
    if (index == null || index >= neurons.records.length) return null;
    return lookupRegion(neurons.records[index].regionId) || null;
  }

  function hover() {
    moveFrame = null;
    const e = pendingMove;
    pendingMove = null;
    if (!e) return;
    const region = regionAt(e.clientX, e.clientY);
    if (region) showRegionLabel(region.name, region.desc, region.color, e.clientX, e.clientY);
    else hideRegionLabel();
  }

  function onMove(e) {
    if (e.buttons) return; // orbiting: no picking while a button is held
    pendingMove = e;
    if (moveFrame == null) moveFrame = requestAnimationFrame(hover);
  }

  function onDown(e) {
    downX = e.clientX;
    downY = e.clientY;
  }

  function onClick(e) {
    if (Math.abs(e.clientX - downX) > DRAG_SLOP_PX || Math.abs(e.clientY - downY) > DRAG_SLOP_PX) return;
    const region = regionAt(e.clientX, e.clientY);
    if (region) openRegionSidebar(region);
  }

  function onLeave() {
    pendingMove = null;
    hideRegionLabel();
  }

  container.addEventListener('pointermove', onMove);
  container.addEventListener('pointerdown', onDown);
  container.addEventListener('click', onClick);
  container.addEventListener('pointerleave', onLeave);
  return () => {
    if (moveFrame != null) cancelAnimationFrame(moveFrame);
    container.removeEventListener('pointermove', onMove);
    container.removeEventListener('pointerdown', onDown);
    container.removeEventListener('click', onClick);
    container.removeEventListener('pointerleave', onLeave);
  };
}
