// Shaders of the region neurons, drawn as point sprites shaded as small lit spheres: one
// vertex per neuron instead of a tessellated sphere, which software renderers cannot afford
// thousands of times a frame. Each point carries its activation and the time it was set; the
// vertex stage decays it continuously, so every neuron fades every frame while the CPU only
// writes the time uniform.

import * as THREE from 'three';

// 0.98 per sixtieth of a second, as a continuous rate.
export const ACTIVATION_DECAY_RATE = -Math.log(0.98) * 60;
/** World radius of a neuron of size 1 (the sphere radius of the neuron model). */
export const NEURON_RADIUS = 0.35;

const vertexShader = /* glsl */ `
uniform float uTime;
uniform float uPulseSpeed;
uniform float uPulseAmplitude;
uniform float uDecayRate;
uniform float uViewportHeight;
uniform float uRadius;
attribute vec3 regionColor;
attribute float neuronSize;
attribute float activation;
attribute float activatedAt;
attribute float phase;
varying vec3 vColor;
varying float vPulse;
varying float vActivation;

void main() {
  float pulse = sin(uTime * uPulseSpeed * 6.2831853 + phase) * 0.5 + 0.5;
  float act = clamp(activation * exp(-uDecayRate * max(uTime - activatedAt, 0.0)), 0.0, 1.0);
  vec4 mv = modelViewMatrix * vec4(position, 1.0);
  float radius = uRadius * neuronSize * (1.0 + uPulseAmplitude * (pulse - 0.5) + act * 0.35);
  // Projected diameter in pixels: world diameter x (viewport height / 2) x cot(fov / 2) / depth.
  gl_PointSize = max(1.0, 2.0 * radius * uViewportHeight * 0.5 * projectionMatrix[1][1] / max(-mv.z, 0.01));
  vColor = regionColor;
  vPulse = pulse;
  vActivation = act;
  gl_Position = projectionMatrix * mv;
}
`;

const fragmentShader = /* glsl */ `
uniform float uGlowIntensity;
uniform vec3 uLightDir;
varying vec3 vColor;
varying float vPulse;
varying float vActivation;

void main() {
  vec2 c = gl_PointCoord - 0.5;
  float r = length(c);
  if (r > 0.5) discard;
  vec3 n = vec3(c.x * 2.0, -c.y * 2.0, sqrt(max(0.0, 1.0 - 4.0 * r * r)));
  float diffuse = max(dot(n, normalize(uLightDir)), 0.0);
  float rim = pow(1.0 - n.z, 2.0);
  vec3 color = vColor * (0.3 + 0.6 * diffuse) * (0.75 + 0.25 * vPulse);
  color += vColor * rim * (0.45 + uGlowIntensity * 10.0);
  color += vec3(1.0, 0.95, 0.85) * vActivation * (0.7 + 0.5 * rim);
  float alpha = (0.1 + 0.24 * rim + 0.6 * vActivation) * smoothstep(0.5, 0.4, r);
  gl_FragColor = vec4(color, alpha);
}
`;

export function createRegionNeuronMaterial(config) {
  const anim = config?.animation || {};
  return new THREE.ShaderMaterial({
    uniforms: {
      uTime: { value: 0 },
      uPulseSpeed: { value: anim.pulseSpeed ?? 0.3 },
      uPulseAmplitude: { value: 0.2 },
      uGlowIntensity: { value: anim.glowIntensity ?? 0.03 },
      uLightDir: { value: new THREE.Vector3(5, 10, 7).normalize() },
      uDecayRate: { value: ACTIVATION_DECAY_RATE },
      uViewportHeight: { value: 800 },
      uRadius: { value: NEURON_RADIUS },
    },
    vertexShader,
    fragmentShader,
    transparent: true,
    blending: THREE.AdditiveBlending,
    depthWrite: false,
  });
}

/** The plain material used without custom shaders: region colours, one pulse for all through two fields. */
export function createStandardNeuronMaterial() {
  const material = new THREE.PointsMaterial({
    size: NEURON_RADIUS * 2 * 0.35, sizeAttenuation: true, vertexColors: true,
    transparent: true, opacity: 0.7, depthWrite: false,
  });
  material.userData.baseSize = material.size;
  return material;
}
