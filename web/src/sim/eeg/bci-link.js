// The brain-computer-interface connection the EEG pipeline listens to. The hardware
// layer installs the page's full connection with useBCIConnection; until it does, a
// built-in connection serves the simulated headset (and reports, honestly, that
// real headsets need the hardware layer).
import { createSimulatedSource } from './simulated-source.js';

let connection = null;

/** Installs the page's connection: {connectBCI, disconnectBCI, setBCIDataCallback, setBCIStateCallback, getBCIStatus}. */
export function useBCIConnection(next) {
  connection = next || null;
}

export function getBCIConnection() {
  if (!connection) connection = createBuiltinConnection();
  return connection;
}

/** A connection that streams the simulated source; Muse and serial need the hardware layer. */
export function createBuiltinConnection() {
  let state = 'disconnected';
  let device = null;
  let onData = null;
  let onState = null;
  const source = createSimulatedSource({
    onFrame: (frame) => onData?.(frame),
    shouldEmit: () => state === 'streaming',
  });

  function setState(next) {
    state = next;
    try {
      onState?.({ state, device });
    } catch (err) {
      console.warn('[EEG] 状态回调出错:', err);
    }
  }

  async function disconnectBCI() {
    source.stop();
    device = null;
    setState('disconnected');
  }

  async function connectBCI(kind = 'simulated') {
    await disconnectBCI();
    const nav = globalThis.navigator || {};
    if (kind === 'simulated') {
      device = 'simulated';
      source.start();
      setState('streaming');
      return { success: true, device: 'simulated' };
    }
    if (kind === 'muse') {
      if (!nav.bluetooth) throw new Error('Web Bluetooth API 不可用。请使用 Chrome 浏览器并启用蓝牙。');
      setState('error');
      throw new Error('Muse连接失败: 硬件层未加载');
    }
    if (kind === 'serial') {
      if (!nav.serial) throw new Error('Web Serial API 不可用。请使用 Chrome 浏览器。');
      setState('error');
      throw new Error('串口连接失败: 硬件层未加载');
    }
    throw new Error(`未知设备类型: ${kind}`);
  }

  return {
    connectBCI,
    disconnectBCI,
    setBCIDataCallback(fn) {
      onData = typeof fn === 'function' ? fn : null;
    },
    setBCIStateCallback(fn) {
      onState = typeof fn === 'function' ? fn : null;
    },
    getBCIStatus() {
      return { state, device, isStreaming: state === 'streaming', isConnected: state === 'connected' || state === 'streaming' };
    },
    /** The simulated source (its setPhase command). */
    simulatedSource: source,
  };
}
