// The boot of the main page, in its fixed order: error centre, WebGL check, brain
// facade, the scene features, the lazy-start queue, sign-in recovery, the engines that
// need no user, page controls, then the sign-in gate and what waits behind it.
//
// Each numbered step is a named place below. A feature module exports its start
// function and adds ONE call at its step; a feature that is not built is simply not
// called (nothing here pretends to run it).
import {
  initErrorHandler,
  logError,
  recordError,
  safeAsync,
  safeSync,
  toggleErrorPanel,
} from '../service/error-center/index.js';
import { initHotUpdate } from './update-notice.js';
import { now } from '../lib/clock.js';
import { publishFacade } from '../lib/facade.js';
import { onBrainEvent } from '../lib/events.js';
import { Mindweave } from './brain-facade.js';
import { installSignalSystem } from '../scene/brain/signal-controls.js';
import { installConnectome } from '../scene/connectome/install.js';
import { createLazyQueue } from './lazy-queue.js';
import { featureFrameStep, setFrameUpdate } from './frame-step.js';
import { installActivityTracking } from './activity.js';
import { callFeatureHook } from './feature-hooks.js';
import { appendQualityTier, showQualityTier, showThought } from './hud.js';
import { wirePageControls, wirePanelButtons } from './page-controls.js';
import { closeAllPanels, openPanel, closePanel, togglePanel, openSheet, closeSheet } from './panels.js';
import { checkWebGL, showWebGLNotice } from './webgl-check.js';
import { startRenderLoop, stopRenderLoop } from '../scene/core/render-loop.js';
import { installEEGSimulator, updateEEGSimulator, installEEGButton } from '../sim/eeg/index.js';
import { updateSpikingNetwork } from '../sim/network-runner.js';
import { installCircadian } from '../mind/circadian/install.js';
import { installDream, publishDreamFacade } from '../mind/dream/install.js';
import { installMonologue } from '../mind/monologue/install.js';
import { startEmotionSystem } from '../mind/emotion/install.js';
import { installMultiScale } from '../scene/neurons/multiscale.js';
import { installAtlasPanel } from '../scene/brain/atlas-panel.js';
import { installAiPanel, installThinkingService } from '../mind/dialogue/index.js';
import * as accounts from '../service/auth/index.js';
import { initOfflineEngine, installOfflinePanels, startAutoSync } from '../service/offline/index.js';
import { installPathology } from '../clinic/pathology/index.js';
import { installMedicalAnalysis, installMedicalEngine, tickMedicalAnalysis } from '../clinic/medical/index.js';
import { countVisit, followSignIn, loadUserBrain, publishBrainAccessors, restoreNodeStates } from './brain-instance/index.js';

const CONTAINER = '#brain-container';
const HEATMAP_DELAY_MS = 1000;
const CONNECTOME_NETWORK_SIZE = 1000;

/** What the boot has built so far (the page keeps it when a later step fails). */
export const bootState = {
  startedAt: 0,
  brain: null,
  queue: null,
  user: null,
  stage: 'idle',
};

// Tests open the page with window.__bootTestHooks set; normal runs never have it.
function testHooks() {
  const h = globalThis.__bootTestHooks;
  return h && typeof h === 'object' ? h : null;
}

// --- 1. Error centre --------------------------------------------------------------
function startErrorCentre() {
  initErrorHandler({ toast: true, networkMonitor: true, errorPanel: true });
}

// --- 3. GPU compute probe ----------------------------------------------------------
// Probes navigator.gpu ("WebGPU检测") for the "WebGPU计算" entry of step 10; it runs together with
// that feature, which is not built, so nothing is probed.

// --- 4-5. Facade -------------------------------------------------------------------
function createFacade() {
  const brain = new Mindweave(CONTAINER, {});
  publishFacade('__brain', brain);
  // Registered before any feature can listen, so a feature's failing "ready" listener
  // (which stops the rest of that emission) can never stop the queue and the frame hook.
  brain.on('ready', () => onReady(brain));
  return brain;
}

// --- 6. Signal display ---------------------------------------------------------------
function startSignalDisplay(brain) {
  const system = safeSync(() => installSignalSystem(brain), { description: '信号系统', defaultValue: null });
  if (system) markWired('btn-signal');
}

// --- 7. Sensing features (queued) ----------------------------------------------------
// "HAL适配器" (auto-connect and hot-plug on), "EEG情感桥接", "HRV生物反馈".
function queueSensingFeatures(/* queue, config */) {}

// --- 8. Heat map, 1000 ms after start ------------------------------------------------
// "热力图初始化": when the surface geometry exists, the heat-map overlay is created on it.
function scheduleHeatmap(/* brain */) {}

// --- 9. Connectome and its network ---------------------------------------------------
function startConnectome(brain) {
  const connectome = safeSync(() => installConnectome(brain, { networkSize: CONNECTOME_NETWORK_SIZE }), {
    description: 'Connectome/神经网络',
    defaultValue: null,
  });
  if (!connectome) return;
  setFrameUpdate('connectome', (step, t) => connectome.update(t, step));
  markWired('btn-connectome');
  markWired('btn-network');
}

// --- 10. Scene features (queued, each only when its switch is on) --------------------
// "多尺度神经元" (multiScale), "体渲染" (volumeRendering), "WebXR" (webxr), "病理系统" (pathology),
// "微观模式" (microscopic), "脑声化" (sonification), "脑发育" (development), "移动端PWA" (mobile),
// "实时协作" (collaboration), "WebGPU计算" (webgpu and a device from step 3).
function queueSceneFeatures(queue, config) {
  if (config.multiScale?.enabled) queue.add('多尺度神经元', () => safeSync(() => !!installMultiScale(bootState.brain), { description: '多尺度神经元', defaultValue: false }));
  if (config.pathology?.enabled) queue.add('病理系统', () => safeSync(() => installPathology(bootState.brain), { description: '病理系统', defaultValue: false }));
}

// --- 11. Tools (queued unconditionally) ----------------------------------------------
// "脑血管网络" (skipped inside when vasculature.enabled === false), "EEG仿真", "神经递质", "脑区场景",
// "纤维束追踪", "功能连接组", "BCI演示", "P300拼写器", "运动想象", "SSVEP演示", "BCI教育", "药物模拟",
// "数据同化", "医疗引擎", "医疗分析", "医疗仪表盘", "大脑分享", "大脑协作", "分支连接", "排行榜",
// "实验日志", "教师模式", "Apple健康数据".
function queueToolFeatures(queue /* , config */) {
  queue.add('EEG仿真', () => safeSync(() => installEEGSimulator(bootState.brain) && setFrameUpdate('eegSimulator', (step) => updateEEGSimulator(step)), { description: 'EEG仿真', defaultValue: false }));
  queue.add('医疗引擎', () => safeSync(() => installMedicalEngine() && setFrameUpdate('medical', () => tickMedicalAnalysis()), { description: '医疗引擎', defaultValue: false }));
  queue.add('医疗分析', () => safeSync(() => installMedicalAnalysis(), { description: '医疗分析', defaultValue: false }));
}

// --- 12. Sign-in recovery (not awaited here) -----------------------------------------
// The accounts module restores the session ("用户认证"), puts its user menu into
// "user-menu-area" and resolves to the current user; without it there is no user.
const auth = {
  restoreSession: accounts.restoreSession, // async () => user | null
  openAuthDialog: accounts.openAuthDialog, // () => void
  onAuthChange: accounts.onAuthChange, // (callback) => unsubscribe
  createUserMenuButton: accounts.createUserMenuButton, // () => Element
  currentUser: accounts.getCurrentUser, // () => user | null
};

function startSignInRecovery() {
  if (!auth.restoreSession) return Promise.resolve(null);
  return safeAsync(
    async () => {
      await auth.restoreSession();
      const menu = auth.createUserMenuButton?.();
      if (menu) globalThis.document?.getElementById('user-menu-area')?.appendChild(menu);
      return auth.currentUser?.() ?? null;
    },
    { description: '用户认证', logLevel: 'warn' },
  ).then((user) => user, (err) => {
    logError('认证系统', '用户认证初始化失败，部分功能可能不可用', err?.message, 'warn');
    return null;
  });
}

// --- 13. Service features (queued) ---------------------------------------------------
// "数据导出", "热更新", "节点持久化", "性能监控", "多语言", "离线引擎", "Father内核".
function queueServiceFeatures(queue) {
  queue.add('热更新', () => initHotUpdate());
  queue.add('节点持久化', () => safeSync(() => (restoreNodeStates(), true), { description: '节点持久化', defaultValue: false }));
  queue.add('离线引擎', () => safeSync(() => initOfflineEngine(), { description: '离线引擎', defaultValue: false }));
  for (const entry of testHooks()?.lazyEntries || []) queue.add(entry.name, entry.start);
}

// --- 14-19. Engines that need no user, before the sign-in state is known ------------
function startEnginesBeforeAuth(config) {
  // 14. Heartbeat (heartbeat switch): its listeners "brain:toggleHeartbeat", "brain:triggerBeat".
  // 15. Inner thoughts of every engine reach the HUD.
  onBrainEvent('internalThought', (detail) => showThought(detail.text));
  // 16. Automatic interaction goes through the chat input when allowed.
  onBrainEvent('autoInteract', (detail) => autoInteract(config, detail.text));
  // 17. Circadian scheduler (circadian switch).
  safeSync(() => installCircadian(config), { description: '作息调度器', defaultValue: null });
  // 18. Dream engine (dream switch).
  safeSync(() => installDream(config), { description: '梦境引擎', defaultValue: null });
  // 19. window.__thinkingService.
  safeSync(() => installThinkingService(), { description: '思考服务', defaultValue: null });
}

function autoInteract(config, text) {
  if (!config.heartbeat?.autoInteract) {
    console.log('[自动交互] autoInteract 未开启，跳过');
    return;
  }
  const input = globalThis.document?.getElementById('ai-input');
  const send = globalThis.document?.getElementById('ai-send');
  if (!input || !send) return;
  input.value = text == null ? '' : String(text);
  send.click();
}

// --- 21-36. Engines that need no user, after the sign-in state is known -------------
// 21 knowledge graph, 22 weekly statistics, 23 inner monologue, 24 survival instinct,
// 25 play engine (its per-frame update takes the 'play' slot), 26 narrative, 27 per-user
// engine states, 28 offline sync, 29 philosophy, 30 narrative log line, 31 engine facades,
// 32 native platform, 33 judgment and personal dashboard, 34 growth, 35 morning report,
// 36 shared brain state from the page address.
async function startEnginesAfterAuth(config /* , user */) {
  // 23. Inner monologue, initialised without starting.
  await safeAsync(() => installMonologue(config), { description: '内心独白', defaultValue: null });
  // 28. Offline sync check every 120 s.
  safeSync(() => startAutoSync(), { description: '离线同步', defaultValue: false });
  // 31. Engine facades.
  publishDreamFacade();
}

// --- 37. On "ready": the lazy queue, the per-frame hook, the quality item ------------
function onReady(brain) {
  guarded('[LazyInit] 队列', () => bootState.queue.drain());
  setFrameUpdate('network', (step) => updateSpikingNetwork(step));
  guarded('[Frame] 帧回调', () => brain.addFrameHook(probedFrameStep()));
  guarded('[HUD] 品质', () => appendQualityTier(brain.config.performance));
}

function probedFrameStep() {
  const probe = globalThis.__frameProbe;
  if (!probe || typeof probe !== 'object') return (t) => featureFrameStep(t);
  const size = probe.size > 0 ? probe.size : 600;
  probe.bootHookMs = new Float64Array(size);
  probe.bootHookCount = 0;
  return (t) => {
    const start = performance.now();
    featureFrameStep(t);
    probe.bootHookMs[probe.bootHookCount % size] = performance.now() - start;
    probe.bootHookCount++;
  };
}

// --- 38-39. Region activation and emotion colour -------------------------------------
function listenSceneEvents(brain) {
  onBrainEvent('activateRegion', ({ regionId, duration }) => {
    if (!regionId) return;
    brain.activateRegion(regionId, duration ?? 2);
    if (brain.config.multiScale?.enabled) callFeatureHook('activateMultiScale', regionId, 1);
    if (brain.config.sonification?.enabled) callFeatureHook('playRegionSound', regionId, 0.7);
  });
  onBrainEvent('emotionColor', (detail) => tintForEmotion(brain, detail));
  onBrainEvent('qualityDegrade', ({ tier }) => showQualityTier(brain.config.performance, tier));
}

function tintForEmotion(brain, { color, intensity = 0 }) {
  if (!color) return;
  const surfaceEl = globalThis.document?.querySelector('.brain-surface');
  if (surfaceEl) {
    const alpha = Math.max(0, Math.min(1, intensity * 0.15));
    surfaceEl.style.setProperty('--emotion-color', withAlpha(color, alpha));
  }
  brain.scene?.traverse((obj) => {
    if (obj.name !== 'brainSurface' || !obj.material?.emissive) return;
    // The emotion engine sends channels {r, g, b} in 0..1; a CSS colour text also works.
    if (typeof color === 'object') obj.material.emissive.setRGB(color.r || 0, color.g || 0, color.b || 0);
    else obj.material.emissive.set(color);
    obj.material.emissive.multiplyScalar(intensity * 0.3);
    obj.material.emissiveIntensity = 0.2 + intensity * 0.4;
  });
}

function withAlpha(color, alpha) {
  if (typeof color === 'object') {
    const c = (v) => Math.round(Math.max(0, Math.min(1, v || 0)) * 255);
    return `rgba(${c(color.r)}, ${c(color.g)}, ${c(color.b)}, ${alpha.toFixed(3)})`;
  }
  const m = /^#?([0-9a-f]{6})$/i.exec(String(color));
  if (!m) return String(color);
  const n = parseInt(m[1], 16);
  return `rgba(${n >> 16}, ${(n >> 8) & 255}, ${n & 255}, ${alpha.toFixed(3)})`;
}

// --- 41. Sign-in gate --------------------------------------------------------------
// Waits for a signed-in user. In desktop mode no sign-in can succeed, so the boot stays
// here; the dialog is the accounts module's (none is shown while that module is absent).
function signInGate(authPromise) {
  return authPromise.then((user) => {
    if (user) return user;
    console.log('[BrainInstance] 用户未登录，弹出登录框');
    bootState.stage = 'gate';
    auth.openAuthDialog?.();
    return new Promise((resolve) => {
      const stop = auth.onAuthChange?.((u) => {
        if (!u) return;
        stop?.();
        resolve(u);
      });
    });
  });
}

// --- 42-43. The user's brain instance ------------------------------------------------
// Loads it and keeps it saving; afterwards a sign-out returns to the gate and the next
// user's sign-in loads that user's brain. A failure ends the boot here.
async function startBrainInstance(user) {
  try {
    await loadUserBrain(user);
  } catch (err) {
    console.error('[BrainInstance] 大脑加载失败:', err);
    logError('大脑系统', '大脑状态加载失败，请刷新页面重试', err?.message || String(err), 'error');
    bootState.stage = 'brain-failed';
    return false;
  }
  publishBrainAccessors();
  followSignIn(accounts);
  return true;
}

// --- 44. The emotion system ---------------------------------------------------------
// Visualisation, avatar and the brain-state store for the signed-in user's emotion engine.
// A failure here ends the boot, as a brain without its emotions is not the user's brain.
async function startEmotionStep(config) {
  const engine = globalThis.window?.__emotionEngine;
  if (config.emotion?.enabled === false || !engine) return true;
  try {
    const notAfter = globalThis.window?.__brainInstance?.emotionSavedAt ?? null;
    await startEmotionSystem(engine, { brain: bootState.brain, autoSaveInterval: 30000, notAfter });
    return true;
  } catch (err) {
    console.error('[Init] 情感系统启动失败:', err);
    bootState.stage = 'emotion-failed';
    return false;
  }
}

// --- 45. Behind the gate: panels and handlers -------------------------------------
// Every remaining panel and toolbar handler, the address parameter "region", the visit
// counter, the version badges and the narrow layout.
function afterSignIn(brain) {
  wirePanelButtons({ toggleErrorPanel });
  installEEGButton();
  installAtlasPanel();
  installAiPanel();
  installOfflinePanels();
  countVisit();
  const region = new URLSearchParams(globalThis.location?.search || '').get('region');
  if (region && brain.getRegionInfo(region)) setTimeout(() => brain.flyTo(region), 200);
  for (const id of ['version-badge', 'm-ver-badge']) {
    const el = globalThis.document?.getElementById(id);
    if (el) el.textContent = brain.config.versionName;
  }
  if (globalThis.innerWidth < 1025) globalThis.document?.body.classList.add('mobile-layout');
}

// --- helpers -----------------------------------------------------------------------
function guarded(label, fn) {
  try {
    return fn();
  } catch (err) {
    console.warn(`${label} 出错:`, err);
    return undefined;
  }
}

/** A toolbar button whose feature is now wired loses its "not yet available" look. */
function markWired(id) {
  globalThis.document?.getElementById(id)?.removeAttribute('aria-disabled');
}

/** The boot, steps 1 to 45. Resolves with the stage it reached. */
export async function boot() {
  bootState.startedAt = now();
  bootState.stage = 'booting';
  startErrorCentre(); // 1
  if (!checkWebGL()) {
    showWebGLNotice(globalThis.document?.querySelector(CONTAINER)); // 2
    bootState.stage = 'no-webgl';
    return bootState.stage;
  }
  bootState.queue = createLazyQueue({
    onError: (name, err) =>
      recordError({ level: 'error', source: 'LazyInit', message: `${name} 启动失败`, detail: err?.message || String(err), stack: err?.stack || '' }),
  });
  const brain = createFacade(); // 4, 5
  bootState.brain = brain;
  const config = brain.config;
  installActivityTracking();
  exposeTestHooks();

  startSignalDisplay(brain); // 6
  queueSensingFeatures(bootState.queue, config); // 7
  setTimeout(() => scheduleHeatmap(brain), HEATMAP_DELAY_MS); // 8
  startConnectome(brain); // 9
  queueSceneFeatures(bootState.queue, config); // 10
  queueToolFeatures(bootState.queue, config); // 11
  const authPromise = startSignInRecovery(); // 12
  queueServiceFeatures(bootState.queue); // 13
  startEnginesBeforeAuth(config); // 14-19

  bootState.user = await authPromise; // 20
  await startEnginesAfterAuth(config, bootState.user); // 21-36

  listenSceneEvents(brain); // 38, 39 (37 is registered with the facade)
  wirePageControls(brain, { closeAllPanels, toggleErrorPanel }); // 40
  bootState.stage = 'controls';

  const user = await signInGate(authPromise); // 41
  bootState.user = user;
  bootState.stage = 'signed-in';
  if (!(await startBrainInstance(user))) return bootState.stage; // 42, 43
  if (!(await startEmotionStep(config))) return bootState.stage; // 44
  afterSignIn(brain); // 45
  bootState.stage = 'running';
  return bootState.stage;
}

// Test runs get the panel switch and the boot state to drive the page directly.
function exposeTestHooks() {
  const hooks = testHooks();
  if (!hooks) return;
  hooks.panels = { openPanel, closePanel, togglePanel, closeAllPanels, openSheet, closeSheet };
  // Tests that need no animation stop drawing, so a slow software renderer cannot stall them.
  hooks.renderLoop = { stop: stopRenderLoop, start: startRenderLoop };
  hooks.state = bootState;
  hooks.onFacade?.(bootState.brain);
}

/** Entry: runs the boot; a failure outside the safe wrappers ends it and is reported. */
export function startBoot() {
  return boot().catch((err) => {
    console.error('[Init] 启动失败:', err);
    try {
      logError('Init', '系统初始化失败', err?.message || String(err), 'error');
    } catch {
      /* the error centre itself failed: the console line above remains */
    }
    return 'failed';
  });
}
