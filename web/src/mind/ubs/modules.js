// The scene and simulation modules a snapshot reads, loaded only when a snapshot first
// needs them. A module that is not in the build contributes nothing.
const LOADERS = {
  getCurrentPathology: import.meta.glob(['../../clinic/pathology/index.js', '../../clinic/pathology.js']),
  getEEGData: import.meta.glob(['../../sim/eeg/index.js', '../../sim/eeg/pipeline.js']),
  getBandAnalysis: import.meta.glob(['../../sim/eeg/index.js', '../../sim/eeg/pipeline.js']),
  getConnectomeStats: import.meta.glob(['../../scene/connectome/index.js', '../../scene/connectome/stats.js']),
  getLODInfo: import.meta.glob(['../../scene/neurons/index.js', '../../scene/neurons/multiscale.js']),
};

const found = new Map(); // export name -> function or null once looked up

/** The named export of the first module that offers it, or null. Looked up once per page. */
export async function lazyExport(name) {
  if (found.has(name)) return found.get(name);
  let fn = null;
  for (const load of Object.values(LOADERS[name] || {})) {
    try {
      const mod = await load();
      if (typeof mod?.[name] === 'function') {
        fn = mod[name];
        break;
      }
    } catch {
      /* a module that fails to load leaves its field out */
    }
  }
  found.set(name, fn);
  return fn;
}

/** Tests replace a source; null removes it. */
export function setLazyExport(name, fn) {
  found.set(name, typeof fn === 'function' ? fn : null);
}

export function resetLazyExports() {
  found.clear();
}
