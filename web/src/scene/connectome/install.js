// Start-up of the connectome: the bundles (hidden) on the facade's scene, its spiking
// network, and the two toolbar buttons. The boot's per-frame step calls update().

import { createConnectome } from './connectome.js';
import { installNetworkDisplay } from './network-display.js';
import { DEFAULT_NETWORK_SIZE } from './network-population.js';

/** Creates brain.connectome, builds its network and wires "btn-connectome" and "btn-network". */
export function installConnectome(brain, { networkSize = DEFAULT_NETWORK_SIZE, doc = globalThis.document } = {}) {
  if (!brain?.scene) return null;
  brain.connectome?.dispose?.();
  const connectome = createConnectome(brain.scene, brain.config);
  connectome.initNetwork(networkSize);
  brain.connectome = connectome;

  const button = doc?.getElementById('btn-connectome');
  const sync = () => button?.classList.toggle('active', connectome.isVisible());
  button?.addEventListener('click', () => {
    connectome.toggle();
    sync();
  });
  sync();
  connectome.networkDisplay = installNetworkDisplay(connectome, doc);
  return connectome;
}
