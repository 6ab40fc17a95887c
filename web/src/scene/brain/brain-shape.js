// The brain's solid shape (cortex ellipsoid with its fissure, cerebellum ellipsoid,
// brainstem cone), read from the configuration's `brain` section with the defaults
// filled in, plus the inside tests that surface labelling and neuron placement share.

const DEFAULTS = {
  cortex: [1, 1.2, 0.85],
  fissureDepth: 0.85,
  gyrification: 0.12,
  sulcusDepth: 0.06,
  gyrusCount: 12,
  cortexThickness: 0.04,
  cerebellumAxes: [0.5, 0.4, 0.3],
  cerebellumCenter: [0, -0.55, -0.6],
  lobules: 8,
  brainstemRadius: 0.12,
  brainstemHeight: 0.45,
  brainstemCenter: [0, -0.35, -0.2],
  meshResolution: 200,
  useRealGeometry: true,
};

function vec3(value, fallback) {
  if (Array.isArray(value) && value.length >= 3) return [Number(value[0]), Number(value[1]), Number(value[2])];
  if (value && typeof value === 'object' && 'x' in value) return [Number(value.x), Number(value.y), Number(value.z)];
  return fallback.slice();
}

function num(value, fallback) {
  const n = Number(value);
  return value === undefined || value === null || !Number.isFinite(n) ? fallback : n;
}

const cache = new WeakMap();

/**
 * The normalised shape for a configuration record. Accepts semi-axes and centres as
 * [x, y, z] or {x, y, z}; anything missing takes its default. Cached per `brain` object.
 */
export function readBrainShape(config) {
  const brain = config?.brain || {};
  if (cache.has(brain)) return cache.get(brain);
  const cortex = brain.cortex || {};
  const cb = brain.cerebellum || {};
  const bs = brain.brainstem || {};
  const shape = {
    cortex: vec3(cortex.semiAxes ?? cortex.axes ?? brain.cortexSemiAxes, DEFAULTS.cortex),
    fissureDepth: num(brain.fissureDepth ?? cortex.fissureDepth, DEFAULTS.fissureDepth),
    gyrification: num(brain.gyrification ?? cortex.gyrification, DEFAULTS.gyrification),
    sulcusDepth: num(brain.sulcusDepth ?? cortex.sulcusDepth, DEFAULTS.sulcusDepth),
    gyrusCount: num(brain.gyrusCount ?? cortex.gyrusCount, DEFAULTS.gyrusCount),
    cortexThickness: num(brain.cortexThickness ?? cortex.thickness, DEFAULTS.cortexThickness),
    cerebellumAxes: vec3(cb.semiAxes ?? cb.axes, DEFAULTS.cerebellumAxes),
    cerebellumCenter: vec3(cb.center ?? cb.centre ?? cb.position, DEFAULTS.cerebellumCenter),
    lobules: num(cb.lobules ?? brain.lobules, DEFAULTS.lobules),
    brainstemRadius: num(bs.radius, DEFAULTS.brainstemRadius),
    brainstemHeight: num(bs.height, DEFAULTS.brainstemHeight),
    brainstemCenter: vec3(bs.center ?? bs.centre ?? bs.position, DEFAULTS.brainstemCenter),
    meshResolution: Math.max(8, Math.floor(num(brain.meshResolution, DEFAULTS.meshResolution))),
    useRealGeometry: brain.useRealGeometry !== false,
  };
  cache.set(brain, shape);
  return shape;
}

export function insideCerebellum(x, y, z, shape) {
  const [a, b, c] = shape.cerebellumAxes;
  const [cx, cy, cz] = shape.cerebellumCenter;
  const dx = (x - cx) / a;
  const dy = (y - cy) / b;
  const dz = (z - cz) / c;
  return dx * dx + dy * dy + dz * dz < 1;
}

/** A cone around the brainstem centre that narrows by 30 % towards both ends. */
export function insideBrainstem(x, y, z, shape) {
  const [cx, cy, cz] = shape.brainstemCenter;
  const dy = Math.abs(y - cy);
  if (dy >= shape.brainstemHeight) return false;
  const r = shape.brainstemRadius * (1 - (0.3 * dy) / shape.brainstemHeight);
  const dx = x - cx;
  const dz = z - cz;
  return dx * dx + dz * dz < r * r;
}

/** Inside the cortex ellipsoid and outside the gap of the longitudinal fissure. */
export function insideCortex(x, y, z, shape) {
  const [a, b, c] = shape.cortex;
  const e = (x * x) / (a * a) + (y * y) / (b * b) + (z * z) / (c * c);
  if (e >= 1) return false;
  return !(y > 0.1 && Math.abs(x) < 0.12 * shape.fissureDepth);
}

export function insideBrain(x, y, z, shape) {
  return insideCortex(x, y, z, shape) || insideCerebellum(x, y, z, shape) || insideBrainstem(x, y, z, shape);
}
