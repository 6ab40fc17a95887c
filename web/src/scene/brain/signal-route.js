// The lobes a signal chain visits: from the start, hop by hop, the strongest connection to
// a lobe not yet visited. Pure, over the lobe ids and their symmetric weight matrix.

/** [{from, to, weight}] for up to `hops` hops; shorter when no unvisited neighbour is left. */
export function signalRoute(start, hops, ids, matrix) {
  const route = [];
  let current = ids.indexOf(start);
  if (current < 0) return route;
  const visited = new Set([current]);
  for (let r = 0; r < hops; r++) {
    let best = -1;
    let bestW = 0;
    for (let j = 0; j < ids.length; j++) {
      const w = matrix[current]?.[j] ?? 0;
      if (!visited.has(j) && w > bestW) {
        bestW = w;
        best = j;
      }
    }
    if (best < 0) break;
    route.push({ from: ids[current], to: ids[best], weight: bestW });
    visited.add(best);
    current = best;
  }
  return route;
}
