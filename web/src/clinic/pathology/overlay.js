// The lesion overlay: translucent spheres (and, for severe lesions, a ring facing the
// start view) on the affected lobes, pulsing gently every frame.
import * as THREE from 'three';

export const OVERLAY_NAME = 'pathology-overlay';

export function createOverlayGroup(scene) {
  const group = new THREE.Group();
  group.name = OVERLAY_NAME;
  scene?.add(group);
  return group;
}

export function clearOverlay(group) {
  for (const child of [...group.children]) {
    group.remove(child);
    child.geometry?.dispose();
    child.material?.dispose();
  }
}

function centreOf(centers, regionId) {
  const c = centers?.[regionId];
  if (!c) return null;
  return Array.isArray(c) ? new THREE.Vector3(c[0], c[1], c[2]) : new THREE.Vector3(c.x, c.y, c.z);
}

/**
 * Draws the lesions of a disorder record ({regions: {id: {severity, ...}}, color}) at the
 * region centres. Regions without a centre get nothing. `facing` is the ring's target point.
 */
export function buildOverlay(group, disease, centers, facing) {
  clearOverlay(group);
  for (const [regionId, entry] of Object.entries(disease.regions || {})) {
    const at = centreOf(centers, regionId);
    if (!at) continue;
    const severity = entry.severity;
    const sphere = new THREE.Mesh(
      new THREE.SphereGeometry(0.3 + 0.3 * severity, 16, 12),
      new THREE.MeshBasicMaterial({
        color: disease.color, transparent: true, opacity: 0.15 + 0.25 * severity, side: THREE.DoubleSide, depthWrite: false,
      }),
    );
    sphere.position.copy(at);
    sphere.userData = { regionId, entry: { ...entry }, lesion: 'sphere' };
    group.add(sphere);
    if (severity > 0.5) {
      const ring = new THREE.Mesh(
        new THREE.RingGeometry(0.2, 0.5, 32),
        new THREE.MeshBasicMaterial({ color: disease.color, transparent: true, opacity: 0.3, side: THREE.DoubleSide, depthWrite: false }),
      );
      ring.position.copy(at);
      ring.lookAt(facing);
      ring.userData = { regionId, entry: { ...entry }, lesion: 'ring' };
      group.add(ring);
    }
  }
}

/** Pulse: every lesion scales with its severity's phase; rings also fade in and out. */
export function animateOverlay(group, t) {
  const children = group.children;
  const ringOpacity = 0.15 + 0.15 * Math.sin(3 * t);
  for (let i = 0; i < children.length; i++) {
    const child = children[i];
    const data = child.userData;
    if (!data || !data.regionId) continue;
    child.scale.setScalar(1 + 0.1 * Math.sin(2 * t + 5 * data.entry.severity));
    if (data.lesion === 'ring') child.material.opacity = ringOpacity;
  }
}
