// The 3D brain's own modules (surface, regions, label, sidebar, search, signals,
// region neurons, connectome, and their page wiring), gathered into one namespace. A module that is not in
// the build yet simply contributes nothing, and every caller checks for the function
// it needs, so the shell runs with whatever parts of the brain exist.
const modules = import.meta.glob(
  [
    '../scene/brain/surface.js',
    '../scene/brain/regions.js',
    '../scene/brain/region-label.js',
    '../scene/brain/sidebar.js',
    '../scene/brain/search.js',
    '../scene/brain/signals.js',
    '../scene/brain/signal-controls.js',
    '../scene/neurons/region-neurons.js',
    '../scene/connectome/*.js',
  ],
  { eager: true },
);

export const brainParts = Object.freeze(Object.assign({}, ...Object.values(modules)));

/** The named function of the brain modules, or null when no module provides it. */
export function brainPart(name) {
  const fn = brainParts[name];
  return typeof fn === 'function' ? fn : null;
}
