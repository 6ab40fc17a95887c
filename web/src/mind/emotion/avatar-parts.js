// The pieces of the emotion avatar: body, eyes with pupils, mouth, halo and a particle
// cloud. Built once; the avatar's frame update only changes their values.
import * as THREE from 'three';
import { random } from '../../lib/clock.js';

export const MOUTH_POINTS = 25;
export const PARTICLE_COUNT = 60;
const BASE_GREEN = 0x2ecc71;

/** The mouth curve for a pleasure value: a smile above zero, a frown below. */
export function mouthPoints(pleasure, out = []) {
  for (let n = 0; n < MOUTH_POINTS; n++) {
    const s = n / (MOUTH_POINTS - 1);
    const bend = Math.sin(s * Math.PI);
    const y = pleasure > 0 ? -0.15 + bend * pleasure * 0.15 : -0.15 - bend * Math.abs(pleasure) * 0.12;
    const point = out[n] || (out[n] = new THREE.Vector3());
    point.set((s - 0.5) * 0.35, y, 0.42);
  }
  return out;
}

/** The resting mouth: a slight downward curve. */
function restingMouthPoints() {
  const points = [];
  for (let n = 0; n < MOUTH_POINTS; n++) {
    const s = n / (MOUTH_POINTS - 1);
    points.push(new THREE.Vector3((s - 0.5) * 0.35, -0.15 - Math.sin(s * Math.PI) * 0.04, 0.42));
  }
  return points;
}

export function mouthGeometry(points) {
  return new THREE.TubeGeometry(new THREE.CatmullRomCurve3(points), 32, 0.015, 8, false);
}

function buildEye(x) {
  const eye = new THREE.Mesh(
    new THREE.SphereGeometry(0.08, 12, 8),
    new THREE.MeshStandardMaterial({ color: 0xffffff, roughness: 0.1, metalness: 0.2, emissive: 0xffffff, emissiveIntensity: 0.8 }),
  );
  eye.position.set(x, 0.08, 0.38);
  const pupil = new THREE.Mesh(new THREE.SphereGeometry(0.04, 8, 6), new THREE.MeshBasicMaterial({ color: 0x000000 }));
  pupil.position.set(0, 0, 0.06);
  eye.add(pupil);
  return eye;
}

function buildParticles() {
  const positions = new Float32Array(PARTICLE_COUNT * 3);
  const colors = new Float32Array(PARTICLE_COUNT * 3);
  const dir = new THREE.Vector3();
  for (let n = 0; n < PARTICLE_COUNT; n++) {
    // A random direction: uniform on the sphere from two uniform numbers.
    const z = 2 * random() - 1;
    const phi = 2 * Math.PI * random();
    const r = Math.sqrt(1 - z * z);
    dir.set(r * Math.cos(phi), r * Math.sin(phi), z).multiplyScalar(0.55 + random() * 0.3);
    dir.toArray(positions, n * 3);
    colors.set([0.2, 0.8, 0.4], n * 3);
  }
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
  geometry.setAttribute('color', new THREE.BufferAttribute(colors, 3));
  const material = new THREE.PointsMaterial({
    size: 0.025, vertexColors: true, blending: THREE.AdditiveBlending, depthWrite: false, transparent: true, opacity: 0.6,
  });
  return new THREE.Points(geometry, material);
}

/** The avatar group and handles to the parts its frame update drives. */
export function buildAvatarParts() {
  const group = new THREE.Group();
  group.name = 'emotionAvatar';
  group.position.set(-2.8, 1.6, -1.8);
  group.scale.setScalar(0.55);
  group.rotation.set(0.05, -0.15, 0.08);

  const body = new THREE.Mesh(
    new THREE.IcosahedronGeometry(0.45, 2),
    new THREE.MeshStandardMaterial({
      color: BASE_GREEN, roughness: 0.35, metalness: 0.15, emissive: 0x112211, emissiveIntensity: 0.3,
      transparent: true, opacity: 0.85, flatShading: true,
    }),
  );
  body.castShadow = true;

  const eyes = [buildEye(-0.14), buildEye(0.14)];

  const mouth = new THREE.Mesh(
    mouthGeometry(restingMouthPoints()),
    new THREE.MeshStandardMaterial({ color: 0xff6b8a, roughness: 0.2, metalness: 0.1, emissive: 0x330011, emissiveIntensity: 0.3 }),
  );

  const halo = new THREE.Mesh(
    new THREE.TorusGeometry(0.52, 0.03, 16, 48),
    new THREE.MeshStandardMaterial({
      color: BASE_GREEN, emissive: BASE_GREEN, emissiveIntensity: 0.6, roughness: 0.2, metalness: 0.4, transparent: true, opacity: 0.7,
    }),
  );
  halo.rotation.x = Math.PI / 2;

  const particles = buildParticles();
  group.add(body, ...eyes, mouth, halo, particles);
  return { group, body, eyes, mouth, halo, particles };
}
