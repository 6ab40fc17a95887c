// The controls around the EEG panel: the toolbar button that starts or stops the panel
// simulator with its panel, the device buttons inside the panel, and the status line
// that follows the device connection.
import { onBrainEvent } from '../../lib/events.js';
import { openPanel, closePanel } from '../../main/panels.js';
import { toggleEEGSimulation, getEEGSimulatorState, getEEGPanelView } from './panel-simulator.js';
import { connectEEG } from './device-pipeline.js';

const PANEL_ID = 'eeg-panel';
const CONNECTED_TEXT = { simulated: '模拟模式', muse: 'Muse 已连接', serial: '串口已连接' };
const STREAMING_TEXT = { simulated: '模拟模式', muse: 'Muse 流式传输', serial: '串口流式传输' };

const $ = (id) => globalThis.document?.getElementById(id) || null;

/** What the toolbar button does: stop and close when running, else start and open. */
export function toggleEEGPanel() {
  const button = $('btn-eeg');
  if (getEEGSimulatorState().isSimulating) {
    toggleEEGSimulation(false);
    if (button) button.textContent = '📡 脑电';
    closePanel(PANEL_ID);
    return false;
  }
  toggleEEGSimulation(true);
  if (button) button.textContent = '📡 运行';
  openPanel(PANEL_ID);
  return true;
}

/** Wires the toolbar button (behind the sign-in gate). */
export function installEEGButton() {
  const button = $('btn-eeg');
  if (!button || button.dataset.eegWired) return false;
  button.dataset.eegWired = '1';
  button.addEventListener('click', () => toggleEEGPanel());
  button.removeAttribute('aria-disabled');
  button.disabled = false;
  // The button shows active while its panel is open, however the panel was closed.
  const panel = $(PANEL_ID);
  if (panel && typeof MutationObserver === 'function') {
    const sync = () => button.classList.toggle('active', panel.classList.contains('active'));
    new MutationObserver(sync).observe(panel, { attributes: true, attributeFilter: ['class'] });
    sync();
  }
  return true;
}

/** A device button of the panel: platform check, then connect the chosen device. */
export async function chooseEEGDevice(device) {
  const view = getEEGPanelView();
  const nav = globalThis.navigator || {};
  if ((device === 'muse' && !nav.bluetooth) || (device === 'serial' && !nav.serial)) {
    view?.setStatus('⚠️ Chrome only');
    return null;
  }
  view?.highlightDevice(device);
  if (getEEGSimulatorState().isSimulating) {
    toggleEEGSimulation(false);
    const button = $('btn-eeg');
    if (button?.dataset.eegWired) button.textContent = '📡 脑电';
  }
  try {
    const result = await connectEEG({ deviceType: device });
    // A real device that failed falls back to the simulated source: say so.
    const shown = result.simulated ? 'simulated' : device;
    view?.setStatus(`🟢 ${CONNECTED_TEXT[shown] || shown}`, '#3dd68c');
    view?.setQualityVisible(true);
    return result;
  } catch (err) {
    view?.setStatus(`🔴 连接失败: ${err?.message || err}`, '#e74c3c');
    return null;
  }
}

/** Keeps the status line in step with the device connection; returns the unsubscribe. */
export function followEEGConnection() {
  return onBrainEvent('eegStateChange', ({ state, device }) => {
    const view = getEEGPanelView();
    if (!view) return;
    if (state === 'streaming') {
      view.setStatus(`🟢 ${STREAMING_TEXT[device] || STREAMING_TEXT.simulated}`, '#3dd68c');
      view.setQualityVisible(true);
    } else if (state === 'connecting') {
      view.setStatus('🔄 连接中...', '#fdcb6e');
    } else if (state === 'error') {
      view.setStatus('🔴 连接错误', '#e74c3c');
    } else {
      view.setStatus('⚪ 未连接', '#8899aa');
      view.setQualityVisible(false);
    }
  });
}
