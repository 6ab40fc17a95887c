// Native reference for the spiking-network benchmark: the same network and the same
// per-step work as web/src/sim/network.js (noise, two half-steps, pathology and drug
// terms, spike test and bookkeeping, input pushed along outgoing synapses, trace-driven
// plasticity with clamping, statistics, LFP / population-rate / raster rings), on flat
// arrays, compiled with -O2. Prints init time and per-frame (16 steps) median and p95.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// xorshift128+ (the generator family of the JS engine's Math.random), doubles in [0, 1).
struct Random {
  // The seed is fixed, so every run builds the same network and draws the same noise.
  uint64_t s0 = 0x9E3779B97F4A7C15ull, s1 = 0xBF58476D1CE4E5B9ull;
  double next() {
    uint64_t x = s0;
    const uint64_t y = s1;
    s0 = y;
    x ^= x << 23;
    s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
    // Keeps the top 53 bits of s1 + y and scales them by 2^-53, so results lie in [0, 1) and never
    // reach 1.
    return static_cast<double>((s1 + y) >> 11) * (1.0 / 9007199254740992.0);
  }
};

// Per-neuron arrays are indexed by neuron: 0 to e-1 excitatory, e to n-1 inhibitory. Synapses are
// numbered in creation order. outStart/outSyn/outPost list each neuron's outgoing synapses, and
// inStart/inSyn/inPre only its incoming excitatory ones. Both use compressed offsets, where neuron
// i owns the range [start[i], start[i+1]).
struct Network {
  int n = 0, e = 0;
  std::vector<double> a, b, c, d, v, u, I, noise, lastSpike, fireRate, spikeCount, trace;
  std::vector<double> excitability, recovery, threshold, hyper, degen, ischemia, input, external;
  std::vector<int> pre, post, outStart, outSyn, outPost, inStart, inSyn, inPre;
  std::vector<uint8_t> excSyn;
  std::vector<double> w;
  // prevFired's first prevCount entries are the neurons that spiked in the previous step.
  // nextFired collects this step's spikes, and the two swap at the end of each step.
  std::vector<int> prevFired, nextFired;
  int prevCount = 0;
  // weightAbsSum is the running sum of |w|. Plasticity deltas keep it current, and resync
  // recomputes it.
  double time = 0, weightAbsSum = 0;
  double excRate = 0, inhRate = 0, spikeRate = 0, avgV = -65, avgW = 0, synchrony = 0, totalSpikes = 0;
  int stepsSinceResync = 0;
  // rings
  std::vector<double> lfp = std::vector<double>(500), rate = std::vector<double>(200);
  std::vector<double> rasterT = std::vector<double>(5000);
  std::vector<int> rasterN = std::vector<int>(5000);
  // Ring buffers: start is the oldest slot and len the filled count. Once a ring is full, each
  // write overwrites the oldest slot and advances start.
  int lfpStart = 0, lfpLen = 0, rateStart = 0, rateLen = 0, rasterStart = 0, rasterLen = 0;
  double binSpikes = 0;
  Random rng;

  void init(int count) {
    n = count;
    // With n = 1000 this gives e = 800 excitatory neurons and 200 inhibitory ones.
    e = static_cast<int>(std::floor(n * 0.8));
    for (auto* f : {&a, &b, &c, &d, &v, &u, &I, &noise, &lastSpike, &fireRate, &spikeCount, &trace, &excitability,
                    &recovery, &threshold, &hyper, &degen, &ischemia, &input, &external})
      f->assign(n, 0.0);
    for (int i = 0; i < n; i++) {
      double pa = 0.02, pb = 0.2, pc = -65, pd = 8;
      if (i < e) {
        // Excitatory subtypes by index, with e = 800: neurons 0–559 reset to -65 with d = 8,
        // 560–719 to -55 with d = 4, and 720–799 to -50 with d = 2.
        if (i < 0.7 * e) { pa = 0.02; pb = 0.2; pc = -65; pd = 8; }
        else if (i < 0.9 * e) { pa = 0.02; pb = 0.2; pc = -55; pd = 4; }
        else { pa = 0.02; pb = 0.2; pc = -50; pd = 2; }
      } else {
        const int k = i - e, inh = n - e;
        // Of 200 inhibitory neurons, the first 140 get a = 0.1 and the remaining 60 get b = 0.25.
        if (k < 0.7 * inh) { pa = 0.1; pb = 0.2; pc = -65; pd = 2; }
        else { pa = 0.02; pb = 0.25; pc = -65; pd = 2; }
      }
      a[i] = pa; b[i] = pb; c[i] = pc; d[i] = pd;
      // The starting potential is uniform in [-65, -60), with u set to b·v.
      v[i] = -65 + rng.next() * 5;
      u[i] = pb * v[i];
      lastSpike[i] = -1000;
      excitability[i] = 1;
      recovery[i] = 1;
      noise[i] = 5;
    }
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < n; j++) {
        if (j == i) continue;
        // Each ordered pair i ≠ j connects with probability 0.1, about 99,900 synapses for n =
        // 1000.
        if (rng.next() < 0.1) {
          pre.push_back(i);
          post.push_back(j);
          excSyn.push_back(i < e ? 1 : 0);
          // Excitatory weights fall in [0.25, 0.75), inhibitory ones in (-1.5, -0.5].
          w.push_back((i < e ? 0.5 : -1.0) * (0.5 + rng.next()));
        }
      }
    }
    const int m = static_cast<int>(pre.size());
    outStart.assign(n + 1, 0);
    // Counting sort by presynaptic neuron: count into outStart[pre+1], take prefix sums, then
    // place each synapse at its neuron's next free slot. fill is a copy, so outStart keeps the
    // range starts.
    for (int s = 0; s < m; s++) outStart[pre[s] + 1]++;
    for (int i = 0; i < n; i++) outStart[i + 1] += outStart[i];
    outSyn.resize(m);
    outPost.resize(m);
    std::vector<int> fill(outStart.begin(), outStart.end() - 1);
    for (int s = 0; s < m; s++) { int k = fill[pre[s]]++; outSyn[k] = s; outPost[k] = post[s]; }
    inStart.assign(n + 1, 0);
    // The incoming index uses the same layout by postsynaptic neuron but holds only excitatory
    // synapses, the ones plasticity potentiates and clamps.
    for (int s = 0; s < m; s++) if (excSyn[s]) inStart[post[s] + 1]++;
    for (int i = 0; i < n; i++) inStart[i + 1] += inStart[i];
    inSyn.resize(inStart[n]);
    inPre.resize(inStart[n]);
    std::vector<int> fillIn(inStart.begin(), inStart.end() - 1);
    for (int s = 0; s < m; s++) if (excSyn[s]) { int k = fillIn[post[s]]++; inSyn[k] = s; inPre[k] = pre[s]; }
    prevFired.assign(n, 0);
    nextFired.assign(n, 0);
    // resync runs after the synapses exist, so weightAbsSum starts from the initial weights.
    resync();
  }

  void resync() {
    double sum = 0;
    for (double x : w) sum += std::fabs(x);
    weightAbsSum = sum;
    stepsSinceResync = 0;
  }

  // Runs for a neuron p that just spiked and returns the change in the sum of |w|. Incoming
  // excitatory synapses from neurons whose trace is above 0.01 grow by 0.008·trace. That covers
  // neurons that spiked within roughly the last 90 steps, since 0.95^90 < 0.01. Outgoing
  // excitatory synapses to such neurons shrink by 0.01·trace.
  double plasticity(int p) {
    double delta = 0;
    for (int k = inStart[p]; k < inStart[p + 1]; k++) {
      const double t = trace[inPre[k]];
      if (t > 0.01) { const int s = inSyn[k]; const double old = w[s]; w[s] += 0.008 * t; delta += std::fabs(w[s]) - std::fabs(old); }
    }
    for (int k = outStart[p]; k < outStart[p + 1]; k++) {
      const int s = outSyn[k];
      if (!excSyn[s]) continue;
      const double t = trace[outPost[k]];
      if (t > 0.01) { const double old = w[s]; w[s] -= 0.01 * t; delta += std::fabs(w[s]) - std::fabs(old); }
    }
    // Only incoming excitatory weights are clamped to [0.1, 2]; for example, 2.05 becomes 2 and
    // adds -0.05 to delta. Outgoing weights depressed above are clamped when their own target
    // neuron spikes.
    for (int k = inStart[p]; k < inStart[p + 1]; k++) {
      const int s = inSyn[k];
      const double old = w[s];
      if (old < 0.1) w[s] = 0.1; else if (old > 2) w[s] = 2; else continue;
      delta += std::fabs(w[s]) - std::fabs(old);
    }
    return delta;
  }

  int step(std::vector<uint8_t>& flags) {
    const double dt = 1;
    time += dt;
    std::fill(input.begin(), input.end(), 0.0);
    // Spikes reach their targets one step late: input sums the weights of synapses leaving neurons
    // that fired in the previous step.
    for (int f = 0; f < prevCount; f++) {
      const int q = prevFired[f];
      for (int k = outStart[q]; k < outStart[q + 1]; k++) input[outPost[k]] += w[outSyn[k]];
    }
    flags.assign(n, 0);
    const double h = dt / 2;
    int fired = 0, excFired = 0;
    double vSum = 0;
    for (int i = 0; i < n; i++) {
      I[i] = input[i] + external[i];
      // The noise term is uniform in [-25, 25) with the default noise of 5; excitability then
      // scales the whole drive.
      const double J = (I[i] + noise[i] * (rng.next() - 0.5) * 10) * excitability[i];
      double vi = v[i], ui = u[i];
      // Two Euler half-steps of dt/2: the second evaluates the slope at the first one's end point,
      // and both increments are added to the starting values.
      const double dv1 = h * (0.04 * vi * vi + 5 * vi + 140 - ui + J);
      const double du1 = h * a[i] * (b[i] * vi - ui) * recovery[i];
      const double v1 = vi + dv1, u1 = ui + du1;
      const double dv2 = h * (0.04 * v1 * v1 + 5 * v1 + 140 - u1 + J);
      const double du2 = h * a[i] * (b[i] * v1 - u1) * recovery[i];
      vi = vi + dv1 + dv2;
      ui = ui + du1 + du2;
      if (hyper[i] > 0) vi += 0.5 * hyper[i];
      if (degen[i] > 0) I[i] *= 1 - 0.01 * degen[i];
      if (ischemia[i] > 0) vi -= 0.1 * ischemia[i];
      // The spike test comes after the pathology terms, so hyper can push a neuron over 30 +
      // threshold and ischemia can hold it below.
      const bool spiked = vi >= 30 + threshold[i];
      if (spiked) { vi = c[i]; ui += d[i]; spikeCount[i] += 1; lastSpike[i] = 0; trace[i] = 1; }
      v[i] = vi;
      u[i] = ui;
      // This runs after the reset, so a neuron that spiked this step ends with lastSpike 1 and
      // trace 0.95.
      lastSpike[i] += dt;
      trace[i] *= 0.95;
      fireRate[i] = 0.99 * fireRate[i] + (spiked ? 0.01 : 0);
      if (spiked) {
        flags[i] = 1;
        nextFired[fired++] = i;
        if (i < e) excFired++;
        int slot;
        if (rasterLen < 5000) { slot = (rasterStart + rasterLen) % 5000; rasterLen++; }
        else { slot = rasterStart; rasterStart = (rasterStart + 1) % 5000; }
        rasterT[slot] = time;
        rasterN[slot] = i;
        // Plasticity runs inside the neuron loop. Neurons with a lower index already hold this
        // step's trace; higher ones still hold last step's.
        weightAbsSum += plasticity(i);
      }
      vSum += vi;
    }
    std::swap(prevFired, nextFired);
    prevCount = fired;
    totalSpikes += fired;
    // Exponential averages of spike counts scaled by 1000. For example, 10 excitatory spikes in a
    // step move excRate 5% of the way toward 10,000.
    excRate = 0.95 * excRate + 0.05 * excFired * 1000;
    inhRate = 0.95 * inhRate + 0.05 * (fired - excFired) * 1000;
    spikeRate = excRate + inhRate;
    avgV = vSum / n;
    // Every 1000 steps the running sum is recomputed from the weights, discarding the rounding
    // error that the deltas accumulate.
    if (++stepsSinceResync >= 1000) resync();
    avgW = weightAbsSum / static_cast<double>(w.size());
    synchrony = static_cast<double>(fired) / n;
    if (lfpLen < 500) lfp[(lfpStart + lfpLen++) % 500] = avgV; else { lfp[lfpStart] = avgV; lfpStart = (lfpStart + 1) % 500; }
    binSpikes += fired;
    // time is always a whole number, so fmod hits exactly 0 every 10 steps and closes a rate bin.
    if (std::fmod(time, 10.0) == 0) {
      // With n = 1000 the divisor is 10, so 50 spikes in the bin record a rate of 5.
      const double r = binSpikes / (n * 10 / 1000.0);
      if (rateLen < 200) rate[(rateStart + rateLen++) % 200] = r; else { rate[rateStart] = r; rateStart = (rateStart + 1) % 200; }
      binSpikes = 0;
    }
    return fired;
  }
};

double ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Process CPU time in ms: unaffected by time spent waiting for a core on a busy machine.
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// v is taken by value, so sorting leaves the caller's samples untouched. The index is
// floor(size·q), capped at the last element; for example, 600 samples with q = 0.95 pick index
// 570.
double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(v.size() * q))];
}

}  // namespace

int main(int argc, char** argv) {
  // Optional arguments: the number of recorded frames (default 600) and of unrecorded warm-up
  // frames (default 60).
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  const int warmup = argc > 2 ? std::atoi(argv[2]) : 60;
  const auto t0 = std::chrono::steady_clock::now();
  Network net;
  net.init(1000);
  const auto t1 = std::chrono::steady_clock::now();
  std::vector<uint8_t> flags;
  std::vector<double> frameMs, frameCpu;
  double spikes = 0;
  // Each frame runs 16 steps. Warm-up frames do the same work but are left out of every statistic,
  // including the spike count.
  for (int f = 0; f < warmup + frames; f++) {
    // Wall time and process CPU time bracket the same 16 steps.
    const double c0 = cpuMs();
    const auto s = std::chrono::steady_clock::now();
    int count = 0;
    for (int k = 0; k < 16; k++) count += net.step(flags);
    const auto e = std::chrono::steady_clock::now();
    const double c1 = cpuMs();
    if (f >= warmup) { frameMs.push_back(ms(s, e)); frameCpu.push_back(c1 - c0); spikes += count; }
  }
  // avgWeight reports the value from the last step only.
  std::printf("{\"initMs\":%.3f,\"synapses\":%zu,\"medianMs\":%.4f,\"p95Ms\":%.4f,\"cpuMedianMs\":%.4f,"
              "\"cpuP95Ms\":%.4f,\"spikesPerFrame\":%.1f,\"avgWeight\":%.4f}\n",
              ms(t0, t1), net.w.size(), percentile(frameMs, 0.5), percentile(frameMs, 0.95), percentile(frameCpu, 0.5),
              percentile(frameCpu, 0.95), spikes / frames, net.avgW);
  return 0;
}
