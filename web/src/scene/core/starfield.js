// Star field: a shell of faint additive points far behind the brain, twinkling slowly.
import { AdditiveBlending, BufferAttribute, BufferGeometry, Points, PointsMaterial } from 'three';
import { random } from '../../lib/clock.js';

/** Star positions: radius 15 + 20 r1, azimuth 2π r2, polar angle arccos(2 r3 − 1). */
export function starPositions(count, rand = random) {
  const positions = new Float32Array(count * 3);
  for (let i = 0; i < count; i++) {
    const r = 15 + 20 * rand();
    const azimuth = 2 * Math.PI * rand();
    const polar = Math.acos(2 * rand() - 1);
    const s = Math.sin(polar);
    positions[i * 3] = r * s * Math.cos(azimuth);
    positions[i * 3 + 1] = r * Math.cos(polar);
    positions[i * 3 + 2] = r * s * Math.sin(azimuth);
  }
  return positions;
}

export function buildStarfield(settings) {
  const geometry = new BufferGeometry();
  geometry.setAttribute('position', new BufferAttribute(starPositions(settings.count), 3));
  const material = new PointsMaterial({
    color: 0xffffff,
    size: 0.06,
    sizeAttenuation: true,
    transparent: true,
    opacity: settings.opacity,
    blending: AdditiveBlending,
    depthWrite: false,
  });
  const points = new Points(geometry, material);
  points.name = 'starfield';
  return points;
}

/** Twinkle: opacity = opacity + sin(t × twinkleSpeed) × twinkleAmount. */
export function twinkle(points, settings, t) {
  points.material.opacity = settings.opacity + Math.sin(t * settings.twinkleSpeed) * settings.twinkleAmount;
}
