import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The facade without a GPU: the scene, the render loop and the brain's parts are stand-ins.
vi.mock('../../src/scene/core/scene.js', () => ({
  view: { composer: null },
  initScene: vi.fn(() => ({ scene: { add() {} }, camera: {}, renderer: {}, controls: {} })),
  addLights: vi.fn(),
  createStarfield: vi.fn(),
  disposeScene: vi.fn(),
}));
vi.mock('../../src/scene/core/render-loop.js', () => ({
  addFrameHook: vi.fn(() => () => {}),
  clearFrameHooks: vi.fn(),
  flyCameraTo: vi.fn(),
  resetCamera: vi.fn(),
  setFrameNeurons: vi.fn(),
  startRenderLoop: vi.fn(),
  stopRenderLoop: vi.fn(),
}));
vi.mock('../../src/scene/brain/surface.js', () => ({ createBrainSurface: vi.fn(() => ({ dispose() {} })), createBrainOutline: vi.fn() }));
vi.mock('../../src/scene/brain/region-label.js', () => ({ showRegionLabel: vi.fn(), hideRegionLabel: vi.fn() }));
vi.mock('../../src/scene/brain/sidebar.js', () => ({ openRegionSidebar: vi.fn() }));
vi.mock('../../src/scene/neurons/region-neurons.js', () => ({
  createRegionNeurons: vi.fn((scene, config, scale) => ({
    count: Math.floor(15000 * scale),
    activate: vi.fn(),
    dispose: vi.fn(),
  })),
}));

const { Mindweave } = await import('../../src/main/brain-facade.js');
const { CONFIG } = await import('../../src/main/config.js');
const loop = await import('../../src/scene/core/render-loop.js');
const label = await import('../../src/scene/brain/region-label.js');

let brain;
let events;
beforeEach(() => {
  vi.useFakeTimers();
  document.body.innerHTML = '<div id="brain-container"></div><div id="controls"><button data-scale="0.3" class="active"></button><button data-scale="1.0"></button><button id="tour-toggle"></button></div>';
  brain = new Mindweave('#brain-container', {});
  events = [];
  for (const name of ['ready', 'flyToStart', 'flyToEnd', 'scaleChange', 'regionActivated', 'pathologyChange', 'viewReset', 'modeChange']) {
    brain.on(name, (d) => events.push([name, d]));
  }
  vi.mocked(loop.flyCameraTo).mockClear();
});
afterEach(() => {
  brain.destroy();
  vi.useRealTimers();
});

describe('brain facade', () => {
  it('a missing container is refused with its name in the message', () => {
    expect(() => new Mindweave('#nowhere')).toThrow('[Mindweave] 容器不存在: #nowhere');
  });

  it('merges the given configuration into the shared record and is ready 800 ms after construction', () => {
    const b = new Mindweave(document.getElementById('brain-container'), { tour: { dwellTime: 1234 } });
    const ready = vi.fn();
    b.on('ready', ready);
    expect(b.config).toBe(CONFIG);
    expect(CONFIG.tour).toMatchObject({ dwellTime: 1234, autoStart: false });
    vi.advanceTimersByTime(799);
    expect(ready).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(ready).toHaveBeenCalledTimes(1);
    CONFIG.tour.dwellTime = 3000;
    b.destroy();
  });

  it('flies to a lobe: target its centre, camera 0.7d, 0.4d, 0.7d away, label in the middle, then hides it 2 s after', () => {
    const done = vi.fn();
    expect(brain.flyTo('cerebellum', done)).toBe(true);
    const [end, target, duration, onComplete] = vi.mocked(loop.flyCameraTo).mock.calls[0];
    expect(target).toEqual({ x: 0, y: -0.55, z: -0.6 });
    expect(end.x).toBeCloseTo(2.45, 10);
    expect(end.y).toBeCloseTo(-0.55 + 1.4, 10);
    expect(end.z).toBeCloseTo(-0.6 + 2.45, 10);
    expect(duration).toBe(1.2);
    expect(label.showRegionLabel).toHaveBeenCalledWith('小脑', expect.any(String), '#e91e63', innerWidth / 2, innerHeight / 2);
    expect(events.map((e) => e[0])).toEqual(['flyToStart']);
    onComplete();
    expect(events.map((e) => e[0])).toEqual(['flyToStart', 'flyToEnd']);
    expect(done).toHaveBeenCalledTimes(1);
    vi.mocked(label.hideRegionLabel).mockClear();
    vi.advanceTimersByTime(2000);
    expect(label.hideRegionLabel).toHaveBeenCalledTimes(1);
  });

  it('flying to an unknown region does nothing and emits nothing', () => {
    expect(brain.flyTo('nowhere')).toBe(false);
    expect(loop.flyCameraTo).not.toHaveBeenCalled();
    expect(events).toEqual([]);
  });

  it('flying to an atlas region aims the camera at the centre of its record', () => {
    brain.flyTo('L_bankssts');
    const [, target] = vi.mocked(loop.flyCameraTo).mock.calls[0];
    expect([target.x, target.y, target.z]).toEqual([-0.55, -0.05, 0.15]);
    expect(events.map((e) => e[0])).toEqual(['flyToStart']);
  });

  it('a density button re-creates the neurons at its scale and marks only itself active', () => {
    const [sparse, dense] = document.querySelectorAll('#controls [data-scale]');
    dense.click();
    expect(brain.getStats().neuronCount).toBe(15000);
    expect(dense.classList.contains('active')).toBe(true);
    expect(sparse.classList.contains('active')).toBe(false);
    expect(events).toEqual([['scaleChange', { scale: 1 }]]);
    document.getElementById('tour-toggle').click(); // not a density button
    expect(brain.getStats().neuronCount).toBe(15000);
  });

  it('activating a region lights its neurons now and lowers them after the duration', () => {
    const neurons = brain.neurons;
    brain.activateRegion('motor', 1.5);
    expect(neurons.activate.mock.calls).toEqual([['motor', 1]]);
    vi.advanceTimersByTime(1499);
    expect(neurons.activate).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1);
    expect(neurons.activate.mock.calls[1]).toEqual(['motor', -0.5]);
    expect(events.filter((e) => e[0] !== 'ready')).toEqual([['regionActivated', { regionId: 'motor', duration: 1.5 }]]);
  });

  it('switches the pathology only through an attached pathology module', () => {
    expect(brain.setPathology('stroke')).toBe(false);
    expect(events).toEqual([]);
    let current = { id: 'normal' };
    brain.pathology = { setPathology: (id) => { current = { id }; }, getCurrentPathology: () => current };
    expect(brain.setPathology('stroke')).toBe(true);
    expect(events).toEqual([['pathologyChange', { mode: 'stroke', pathology: { id: 'stroke' } }]]);
    expect(brain.getPathology()).toEqual({ id: 'stroke' });
  });

  it('reports its stats and mode', () => {
    expect(brain.getStats()).toEqual({ neuronCount: 4500, regionCount: 7, isTouring: false, mode: 'educational', version: '7.0.0' });
    brain.setMode('research');
    expect(brain.getStats().mode).toBe('research');
    expect(events).toEqual([['modeChange', { mode: 'research' }]]);
    delete CONFIG.mode;
  });

  it('looks regions up lobes first, then the atlas', () => {
    expect(brain.getRegionInfo('frontal').name).toBe('额叶');
    expect(brain.getRegionInfo('thalamus')?.id).toBe('thalamus');
    expect(brain.getRegionInfo('nowhere')).toBeNull();
  });
});
