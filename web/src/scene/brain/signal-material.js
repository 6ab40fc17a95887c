// The travelling glow of a signal pulse: a bright band of width uSignalWidth centred at
// uSignalProgress along the tube's length, with a fading trail behind it.

import * as THREE from 'three';

const vertexShader = /* glsl */ `
varying float vAlong;
uniform float uReverse;
void main() {
  vAlong = mix(uv.x, 1.0 - uv.x, uReverse);
  gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
}
`;

const fragmentShader = /* glsl */ `
uniform float uSignalProgress;
uniform float uSignalWidth;
uniform vec3 uSignalColor;
uniform float uSignalAlpha;
varying float vAlong;
void main() {
  float d = abs(vAlong - uSignalProgress);
  float head = smoothstep(uSignalWidth, 0.0, d);
  float behind = uSignalProgress - vAlong;
  float trail = behind > 0.0 ? exp(-behind * 5.0) * 0.35 : 0.0;
  float a = (head + trail) * uSignalAlpha;
  if (a < 0.003) discard;
  gl_FragColor = vec4(uSignalColor * (0.6 + head * 1.4), a);
}
`;

export function createSignalMaterial(color, width, reverse) {
  return new THREE.ShaderMaterial({
    uniforms: {
      uSignalProgress: { value: 0 },
      uSignalWidth: { value: width },
      uSignalColor: { value: new THREE.Color(color) },
      uSignalAlpha: { value: 0.8 },
      uReverse: { value: reverse ? 1 : 0 },
    },
    vertexShader,
    fragmentShader,
    transparent: true,
    blending: THREE.AdditiveBlending,
    depthWrite: false,
  });
}
