// The 3D view: one scene, a perspective camera with orbit controls, a WebGL renderer
// drawing through a bloom composer, lights and the star field. Module state is
// readable by every feature through the exported `view` record.
import {
  ACESFilmicToneMapping,
  AmbientLight,
  DirectionalLight,
  HemisphereLight,
  PerspectiveCamera,
  Scene,
  Vector2,
  WebGLRenderer,
} from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';
import { EffectComposer } from 'three/examples/jsm/postprocessing/EffectComposer.js';
import { RenderPass } from 'three/examples/jsm/postprocessing/RenderPass.js';
import { UnrealBloomPass } from 'three/examples/jsm/postprocessing/UnrealBloomPass.js';
import { OutputPass } from 'three/examples/jsm/postprocessing/OutputPass.js';
import { buildStarfield, twinkle } from './starfield.js';
import { bloomFactorFor, combinedBloomStrength, exposureFor, nearness } from './exposure.js';

const RESIZE_SETTLE_MS = 150;

/** The scene module's state: scene, camera, renderer, controls, composer, starfield, config. */
export const view = {
  scene: null,
  camera: null,
  renderer: null,
  controls: null,
  composer: null,
  bloomPass: null,
  starfield: null,
  container: null,
  config: null,
};

// The two bloom inputs, kept so that each update combines them instead of overwriting.
let distanceBloomFactor = 1;
let pulseIntensity = 0;
let resizeTimer = null;

function containerSize(container) {
  const w = container.clientWidth || globalThis.innerWidth || 1;
  const h = container.clientHeight || globalThis.innerHeight || 1;
  return { w, h };
}

/** Builds scene, camera, renderer (canvas appended to the container), controls and composer. */
export function initScene(container, config) {
  view.container = container;
  view.config = config;
  const cam = config.camera;
  const { w, h } = containerSize(container);

  view.scene = new Scene();
  view.camera = new PerspectiveCamera(cam.fov, w / h, cam.near, cam.far);
  view.camera.position.set(cam.position.x, cam.position.y, cam.position.z);
  view.camera.lookAt(0, 0, 0);

  const renderer = new WebGLRenderer({ antialias: true, alpha: true, powerPreference: 'high-performance' });
  renderer.setPixelRatio(Math.min(globalThis.devicePixelRatio || 1, 3));
  renderer.setSize(w, h);
  renderer.setClearColor(0x0a0a12, 1);
  renderer.toneMapping = ACESFilmicToneMapping;
  renderer.toneMappingExposure = 0.4;
  container.appendChild(renderer.domElement);
  view.renderer = renderer;

  const controls = new OrbitControls(view.camera, renderer.domElement);
  controls.enableDamping = true;
  controls.dampingFactor = cam.damping;
  controls.rotateSpeed = cam.rotateSpeed;
  controls.zoomSpeed = cam.zoomSpeed;
  controls.minDistance = cam.minDistance;
  controls.maxDistance = cam.maxDistance;
  controls.target.set(0, 0, 0);
  controls.update();
  view.controls = controls;

  initComposer();
  globalThis.addEventListener?.('resize', onResize);
  return { scene: view.scene, camera: view.camera, renderer, controls };
}

/** Render pass, then the bloom pass (always the second pass), then tone mapping and colour output. */
export function initComposer() {
  const { renderer, scene, camera, config } = view;
  const size = renderer.getSize(new Vector2());
  const ratio = renderer.getPixelRatio();
  const composer = new EffectComposer(renderer);
  composer.addPass(new RenderPass(scene, camera));
  const bloom = new UnrealBloomPass(
    new Vector2(size.x * ratio, size.y * ratio),
    config.bloom.strength,
    config.bloom.radius,
    config.bloom.threshold,
  );
  composer.addPass(bloom);
  composer.addPass(new OutputPass());
  view.composer = composer;
  view.bloomPass = bloom;
  return composer;
}

function onResize() {
  if (resizeTimer != null) clearTimeout(resizeTimer);
  resizeTimer = setTimeout(() => {
    resizeTimer = null;
    applyContainerSize();
  }, RESIZE_SETTLE_MS);
}

/** Matches camera aspect, renderer and composer to the container now. */
export function applyContainerSize() {
  if (!view.renderer || !view.container) return;
  const { w, h } = containerSize(view.container);
  view.camera.aspect = w / h;
  view.camera.updateProjectionMatrix();
  view.renderer.setSize(w, h);
  view.composer?.setSize(w, h);
}

export function addLights() {
  const { scene } = view;
  scene.add(new AmbientLight(0x404060, 0.15));
  const key = new DirectionalLight(0xffeedd, 0.5);
  key.position.set(5, 10, 7);
  const rim = new DirectionalLight(0x4488ff, 0.2);
  rim.position.set(-3, 0, -5);
  const under = new DirectionalLight(0x88aaff, 0.1);
  under.position.set(0, -5, 0);
  scene.add(key, rim, under, new HemisphereLight(0x4466aa, 0x223344, 0.15));
}

/** Replaces the star field with one of `starfield.count` points. */
export function createStarfield() {
  const old = view.starfield;
  if (old) {
    view.scene.remove(old);
    old.geometry.dispose();
    old.material.dispose();
  }
  view.starfield = buildStarfield(view.config.starfield);
  view.scene.add(view.starfield);
  return view.starfield;
}

export function updateStarfield(t) {
  if (view.starfield) twinkle(view.starfield, view.config.starfield, t);
}

/** Bloom strength = distance-scaled configured strength + x × 0.1. */
export function setBloomIntensity(x) {
  pulseIntensity = x;
  if (view.bloomPass) {
    view.bloomPass.strength = combinedBloomStrength(view.config.bloom.strength, distanceBloomFactor, pulseIntensity);
  }
}

export function setBloomThreshold(v) {
  if (view.bloomPass) view.bloomPass.threshold = v;
}

/** Darker and less bloom the closer the camera is to the brain. */
export function updateDynamicExposure() {
  const { camera, renderer, config } = view;
  if (!camera || !renderer) return;
  const n = nearness(camera.position.length(), config.camera.minDistance, config.camera.maxDistance);
  renderer.toneMappingExposure = exposureFor(n);
  distanceBloomFactor = bloomFactorFor(n);
  setBloomIntensity(pulseIntensity);
}

/** Disposes every geometry and material in the scene and removes the canvas. */
export function disposeScene() {
  globalThis.removeEventListener?.('resize', onResize);
  if (resizeTimer != null) clearTimeout(resizeTimer);
  resizeTimer = null;
  const { scene, renderer, controls, composer } = view;
  if (scene) {
    scene.traverse((obj) => {
      obj.geometry?.dispose?.();
      const m = obj.material;
      if (Array.isArray(m)) m.forEach((x) => x.dispose?.());
      else m?.dispose?.();
    });
    scene.clear();
  }
  controls?.dispose();
  composer?.dispose?.();
  if (renderer) {
    renderer.domElement.remove();
    renderer.dispose();
  }
  Object.assign(view, { scene: null, camera: null, renderer: null, controls: null, composer: null, bloomPass: null, starfield: null, container: null });
  distanceBloomFactor = 1;
  pulseIntensity = 0;
}
