// Shader of the region neurons. Each instance carries its activation and the time it was
// set; the vertex stage decays it continuously, so every neuron fades every frame while
// the CPU only writes the time uniform.

import * as THREE from 'three';

// 0.98 per sixtieth of a second, as a continuous rate.
export const ACTIVATION_DECAY_RATE = -Math.log(0.98) * 60;

const vertexShader = /* glsl */ `
uniform float uTime;
uniform float uPulseSpeed;
uniform float uPulseAmplitude;
uniform float uDecayRate;
attribute vec3 instanceRegionColor;
attribute float instanceActivation;
attribute float instanceActivatedAt;
attribute float instanceNeuronSize;
attribute float instancePhase;
varying vec3 vColor;
varying vec3 vNormal;
varying vec3 vViewDir;
varying float vPulse;
varying float vActivation;
varying float vSize;

void main() {
  float pulse = sin(uTime * uPulseSpeed * 6.2831853 + instancePhase) * 0.5 + 0.5;
  float act = instanceActivation * exp(-uDecayRate * max(uTime - instanceActivatedAt, 0.0));
  vec3 pos = position * (1.0 + uPulseAmplitude * (pulse - 0.5) + act * 0.35);
  vec4 mv = modelViewMatrix * instanceMatrix * vec4(pos, 1.0);
  vNormal = normalize(normalMatrix * mat3(instanceMatrix) * normal);
  vViewDir = normalize(-mv.xyz);
  vColor = instanceRegionColor;
  vPulse = pulse;
  vActivation = clamp(act, 0.0, 1.0);
  vSize = instanceNeuronSize;
  gl_Position = projectionMatrix * mv;
}
`;

const fragmentShader = /* glsl */ `
uniform float uGlowIntensity;
uniform vec3 uLightDir;
varying vec3 vColor;
varying vec3 vNormal;
varying vec3 vViewDir;
varying float vPulse;
varying float vActivation;
varying float vSize;

void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, normalize(uLightDir)), 0.0);
  float rim = pow(1.0 - abs(dot(n, normalize(vViewDir))), 2.0);
  vec3 color = vColor * (0.3 + 0.55 * diffuse) * (0.75 + 0.25 * vPulse);
  color += vColor * rim * (0.5 + uGlowIntensity * 10.0);
  color += vec3(1.0, 0.95, 0.85) * vActivation * (0.6 + 0.6 * rim);
  float alpha = (0.3 + 0.45 * rim + 0.5 * vActivation) * (0.7 + 0.3 * vSize);
  gl_FragColor = vec4(color, clamp(alpha, 0.0, 1.0));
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
    },
    vertexShader,
    fragmentShader,
    transparent: true,
    blending: THREE.AdditiveBlending,
    depthWrite: false,
  });
}

/**
 * The plain material used without custom shaders: per-instance region colours, and one
 * pulse applied to every instance through two uniforms (scale and brightness).
 */
export function createStandardNeuronMaterial() {
  const material = new THREE.MeshStandardMaterial({
    color: 0x6699cc, emissive: 0x335588, emissiveIntensity: 0.1, metalness: 0.1, roughness: 0.3,
    transparent: true, opacity: 0.7,
  });
  const pulseScale = { value: 1 };
  material.onBeforeCompile = (shader) => {
    shader.uniforms.uPulseScale = pulseScale;
    shader.vertexShader = shader.vertexShader
      .replace('#include <common>', '#include <common>\nuniform float uPulseScale;')
      .replace('#include <begin_vertex>', '#include <begin_vertex>\ntransformed *= uPulseScale;');
  };
  material.userData.pulseScale = pulseScale;
  material.userData.baseColor = new THREE.Color(0x6699cc);
  return material;
}
