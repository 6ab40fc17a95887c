// Smooth 3D gradient noise with octaves, for the folds of the cortex and cerebellum.
// The permutation is fixed (its own small generator), so the brain looks the same on every start.

const perm = new Uint8Array(512);
const grad = new Float32Array([
  1, 1, 0, -1, 1, 0, 1, -1, 0, -1, -1, 0,
  1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, -1,
  0, 1, 1, 0, -1, 1, 0, 1, -1, 0, -1, -1,
]);

(function buildPermutation() {
  const p = new Uint8Array(256);
  for (let i = 0; i < 256; i++) p[i] = i;
  let s = 0x2545f491;
  for (let i = 255; i > 0; i--) {
    s ^= s << 13;
    s ^= s >>> 17;
    s ^= s << 5;
    const j = (s >>> 0) % (i + 1);
    const t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
  for (let i = 0; i < 512; i++) perm[i] = p[i & 255];
})();

function fade(t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

function dot(h, x, y, z) {
  const g = (h % 12) * 3;
  return grad[g] * x + grad[g + 1] * y + grad[g + 2] * z;
}

/** Gradient noise at a point, roughly in [-1, 1], continuous with continuous slope. */
export function noise3(x, y, z) {
  const fx = Math.floor(x);
  const fy = Math.floor(y);
  const fz = Math.floor(z);
  const X = fx & 255;
  const Y = fy & 255;
  const Z = fz & 255;
  x -= fx;
  y -= fy;
  z -= fz;
  const u = fade(x);
  const v = fade(y);
  const w = fade(z);
  const A = perm[X] + Y;
  const AA = perm[A] + Z;
  const AB = perm[A + 1] + Z;
  const B = perm[X + 1] + Y;
  const BA = perm[B] + Z;
  const BB = perm[B + 1] + Z;
  const x1 = dot(perm[AA], x, y, z) + u * (dot(perm[BA], x - 1, y, z) - dot(perm[AA], x, y, z));
  const x2 = dot(perm[AB], x, y - 1, z) + u * (dot(perm[BB], x - 1, y - 1, z) - dot(perm[AB], x, y - 1, z));
  const x3 = dot(perm[AA + 1], x, y, z - 1) + u * (dot(perm[BA + 1], x - 1, y, z - 1) - dot(perm[AA + 1], x, y, z - 1));
  const x4 = dot(perm[AB + 1], x, y - 1, z - 1)
    + u * (dot(perm[BB + 1], x - 1, y - 1, z - 1) - dot(perm[AB + 1], x, y - 1, z - 1));
  const y1 = x1 + v * (x2 - x1);
  const y2 = x3 + v * (x4 - x3);
  return y1 + w * (y2 - y1);
}

/** Sum of octaves of doubling frequency and halving amplitude, scaled back to about [-1, 1]. */
export function fractalNoise3(x, y, z, octaves = 6) {
  let sum = 0;
  let amp = 1;
  let freq = 1;
  let norm = 0;
  for (let o = 0; o < octaves; o++) {
    sum += amp * noise3(x * freq, y * freq, z * freq);
    norm += amp;
    amp *= 0.5;
    freq *= 2;
  }
  return sum / norm;
}
