// Point-sprite shader of the neuron clouds: each point is drawn as a small lit sphere
// that pulses, brightens when its lobe is activated and fades in and out with depth.

import * as THREE from 'three';

// Per level: sprite scale K, the depth range over which it fades in, pulse and
// activation weights of the sprite size, and the pulse speed factor.
export const CLOUD_STYLES = {
  macro: { k: 300, fadeFar: 50, fadeNear: 8, base: 0.6, pulse: 0.4, act: 0, speed: 1 },
  meso: { k: 500, fadeFar: 8, fadeNear: 3, base: 0.7, pulse: 0.3, act: 0.3, speed: 1 },
  micro: { k: 600, fadeFar: 3, fadeNear: 1, base: 0.8, pulse: 0.4, act: 0.5, speed: 1.5 },
};

const vertexShader = /* glsl */ `
uniform float uTime;
uniform float uPulseSpeed;
uniform float uPixelRatio;
uniform float uOpacity;
uniform vec4 uStyle;      // k, fadeFar, fadeNear, base
uniform vec2 uWeights;    // pulse, activation
uniform float uLobeActivation[7];
attribute vec3 color;
attribute float size;
attribute float phase;
attribute float activation;
attribute float lobe;
varying vec3 vColor;
varying float vAlpha;
varying float vPulse;
varying float vActivation;

void main() {
  float pulse = sin(uTime * uPulseSpeed + phase) * 0.5 + 0.5;
  int li = int(lobe + 0.5);
  float lobeAct = -1.0;
  for (int i = 0; i < 7; i++) if (i == li) lobeAct = uLobeActivation[i];
  float act = lobeAct >= 0.0 ? lobeAct : activation;
  vec4 mv = modelViewMatrix * vec4(position, 1.0);
  float depth = max(-mv.z, 0.001);
  float factor = uStyle.w + uWeights.x * pulse + uWeights.y * act;
  gl_PointSize = size * factor * uPixelRatio * uStyle.x / depth;
  vAlpha = uOpacity * smoothstep(uStyle.y, uStyle.z, depth);
  vColor = color;
  vPulse = pulse;
  vActivation = act;
  gl_Position = projectionMatrix * mv;
}
`;

const fragmentShader = /* glsl */ `
varying vec3 vColor;
varying float vAlpha;
varying float vPulse;
varying float vActivation;

void main() {
  vec2 c = gl_PointCoord - 0.5;
  float r = length(c);
  if (r > 0.5) discard;
  vec3 n = vec3(c * 2.0, sqrt(max(0.0, 1.0 - 4.0 * r * r)));
  vec3 l = normalize(vec3(0.5, 0.8, 0.6));
  float diffuse = max(dot(n, l), 0.0);
  float spec = pow(max(dot(reflect(-l, n), vec3(0.0, 0.0, 1.0)), 0.0), 32.0);
  float rim = pow(1.0 - n.z, 3.0);
  vec3 color = vColor * (0.3 + 0.7 * diffuse) + vec3(1.0, 0.95, 0.9) * spec * 0.4
    + vColor * rim * 0.3 + vColor * vPulse * 0.2 + vec3(1.0, 0.9, 0.7) * vActivation * 0.4;
  gl_FragColor = vec4(color, vAlpha * smoothstep(0.5, 0.35, r));
}
`;

export function createCloudMaterial(levelId, opacity, pixelRatio = 1, pulseSpeed = 1) {
  const s = CLOUD_STYLES[levelId] || CLOUD_STYLES.meso;
  return new THREE.ShaderMaterial({
    uniforms: {
      uTime: { value: 0 },
      uPulseSpeed: { value: pulseSpeed * s.speed },
      uPixelRatio: { value: pixelRatio },
      uOpacity: { value: opacity },
      uStyle: { value: new THREE.Vector4(s.k, s.fadeFar, s.fadeNear, s.base) },
      uWeights: { value: new THREE.Vector2(s.pulse, s.act) },
      uLobeActivation: { value: new Array(7).fill(-1) },
    },
    vertexShader,
    fragmentShader,
    transparent: true,
    blending: THREE.AdditiveBlending,
    depthWrite: false,
  });
}
