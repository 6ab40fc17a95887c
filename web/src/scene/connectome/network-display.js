// The toolbar's network display: while on, every sixth animation frame it steps the
// connectome's spiking network once and shows how many neurons fired ("stat-network").

const FRAME_DIVIDER = 6;

/** Wires "btn-network" to the connectome's network. Returns {start, stop, isRunning}. */
export function installNetworkDisplay(connectome, doc = globalThis.document) {
  const button = doc?.getElementById('btn-network');
  const stat = () => doc?.getElementById('stat-network');
  const raf = globalThis.requestAnimationFrame?.bind(globalThis);
  const caf = globalThis.cancelAnimationFrame?.bind(globalThis);
  let frame = null;
  let tick = 0;

  function loop() {
    frame = raf(loop);
    tick++;
    if (tick % FRAME_DIVIDER !== 0) return;
    const state = connectome.getNetwork?.();
    if (!state || !state.neurons?.length) return;
    const r = connectome.stepNetwork();
    const el = stat();
    if (r && el) el.textContent = `${r.fired}/${r.size} 放电`;
  }

  function start() {
    if (frame !== null || !raf) return false;
    tick = 0;
    frame = raf(loop);
    button?.classList.add('active');
    return true;
  }

  function stop() {
    if (frame !== null) caf?.(frame);
    frame = null;
    button?.classList.remove('active');
    const el = stat();
    if (el) el.textContent = '—';
    return true;
  }

  button?.addEventListener('click', () => (frame === null ? start() : stop()));
  return { start, stop, isRunning: () => frame !== null };
}
