// The digital twin is optional: the module that builds it registers a factory here, and a
// brain without one keeps its stored twin record as it was.
let factory = null;

/** `make()` returns a new twin offering initWithSNN(network, params). */
export function setTwinFactory(make) {
  factory = typeof make === 'function' ? make : null;
}

/** A twin bound to the network with the given parameters, or null without a factory or on failure. */
export function createBoundTwin(network, params) {
  if (!factory || !network) return null;
  try {
    const twin = factory();
    if (!twin || typeof twin.initWithSNN !== 'function') return null;
    twin.initWithSNN(network, params ? structuredClone(params) : undefined);
    return twin;
  } catch (err) {
    console.warn('[BrainInstance] 数字孪生创建失败:', err?.message || err);
    return null;
  }
}
