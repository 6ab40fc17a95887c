// Pair-based, trace-driven plasticity on excitatory synapses, applied the moment a
// neuron fires: potentiation of its incoming synapses by the presynaptic traces,
// depression of its outgoing synapses by the postsynaptic traces, then its incoming
// weights are clamped to the weight range. Inhibitory synapses never change.

const TRACE_FLOOR = 0.01;

/**
 * Applies the rule for neuron p of the network; returns the change of the sum of
 * |weight| it caused, so the network keeps its mean weight without a full pass.
 */
export function applyPlasticity(network, p) {
  const t = network._synapses;
  const trace = network._store.stdpTrace;
  const w = network.weights;
  const config = network.config;
  const lo = config.weightRange[0];
  const hi = config.weightRange[1];
  let delta;
  // Without self-synapses p's incoming and outgoing synapses are disjoint, so each
  // incoming weight can be potentiated and clamped in one visit with the same result.
  if (t.selfLoops) delta = potentiate(t, trace, w, p, config.stdpAplus);
  else delta = potentiateAndClamp(t, trace, w, p, config.stdpAplus, lo, hi);
  delta += depress(t, trace, w, p, config.stdpAminus);
  if (t.selfLoops) delta += clampIncoming(t, w, p, lo, hi);
  return delta;
}

function potentiateAndClamp(t, trace, w, p, aPlus, lo, hi) {
  const inPre = t.inPre;
  const inSyn = t.inSyn;
  let delta = 0;
  for (let k = t.inStart[p], end = t.inStart[p + 1]; k < end; k++) {
    const s = inSyn[k];
    const old = w[s];
    const preTrace = trace[inPre[k]];
    if (preTrace > TRACE_FLOOR) w[s] = old + aPlus * preTrace;
    const x = w[s];
    if (x < lo) w[s] = lo;
    else if (x > hi) w[s] = hi;
    else if (x === old) continue;
    delta += Math.abs(w[s]) - Math.abs(old);
  }
  return delta;
}

function potentiate(t, trace, w, p, aPlus) {
  let delta = 0;
  for (let k = t.inStart[p], end = t.inStart[p + 1]; k < end; k++) {
    const preTrace = trace[t.inPre[k]];
    if (preTrace > TRACE_FLOOR) {
      const s = t.inSyn[k];
      const old = w[s];
      w[s] = old + aPlus * preTrace;
      delta += Math.abs(w[s]) - Math.abs(old);
    }
  }
  return delta;
}

function depress(t, trace, w, p, aMinus) {
  const outPost = t.outPost;
  const start = t.outStart[p];
  const end = t.outStart[p + 1];
  let delta = 0;
  if (t.outInOrder && t.allOutExcitatory[p] === 1) {
    // Weight index = table position, every synapse excitatory.
    for (let k = start; k < end; k++) {
      const postTrace = trace[outPost[k]];
      if (postTrace > TRACE_FLOOR) {
        const old = w[k];
        w[k] = old - aMinus * postTrace;
        delta += Math.abs(w[k]) - Math.abs(old);
      }
    }
    return delta;
  }
  const outSyn = t.outSyn;
  const excitatory = t.excitatory;
  for (let k = start; k < end; k++) {
    const postTrace = trace[outPost[k]];
    if (postTrace > TRACE_FLOOR) {
      const s = outSyn[k];
      if (excitatory[s] === 0) continue;
      const old = w[s];
      w[s] = old - aMinus * postTrace;
      delta += Math.abs(w[s]) - Math.abs(old);
    }
  }
  return delta;
}

function clampIncoming(t, w, p, lo, hi) {
  let delta = 0;
  for (let k = t.inStart[p], end = t.inStart[p + 1]; k < end; k++) {
    const s = t.inSyn[k];
    const old = w[s];
    if (old < lo) w[s] = lo;
    else if (old > hi) w[s] = hi;
    else continue;
    delta += Math.abs(w[s]) - Math.abs(old);
  }
  return delta;
}
