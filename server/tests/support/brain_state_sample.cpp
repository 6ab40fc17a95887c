/*
 * Builds a brain-state JSON text in the shape the pages save, with its size set by the neuron
 * count and its random content fixed by the seed. One 64-bit Mersenne Twister drives the
 * connection draws, the weights and two 200-point histories, so equal seed, neuron count and
 * probability always give the same text. The weight and connection arrays grow roughly with
 * neurons squared times the probability, which lets tests build large request bodies. Every random
 * number goes through the helper that prints 17 significant digits.
 */
#include "brain_state_sample.hpp"

#include <cstdio>
#include <random>

namespace veltrix::test {

namespace {
// Full double precision, as the pages' JSON.stringify writes it.
void number(std::string& out, double v) {
  // 32 bytes holds the longest %.17g output: a sign, 17 digits, a point and an exponent.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  out += buf;
}
}  // namespace

std::string sample_brain_state(int seed, int neurons, double connection_prob) {
  // The seed is multiplied by a fixed constant and offset by 7. Unsigned arithmetic wraps, so any
  // int seed, even a negative one, gives a reproducible start.
  std::mt19937_64 rng(static_cast<unsigned long long>(seed) * 0x9E3779B97F4A7C15ull + 7);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  // The first 80 percent of the neurons are excitatory. For example, 400 neurons give rows 0 to
  // 319.
  const int excitatory = neurons * 8 / 10;

  std::string weights, connections;
  // The reservations estimate about 20 and 45 bytes per expected connection. With 400 neurons and
  // a probability of 0.1, that is 16000 expected pairs.
  weights.reserve(static_cast<std::size_t>(neurons * neurons * connection_prob * 20));
  connections.reserve(static_cast<std::size_t>(neurons * neurons * connection_prob * 45));
  for (int i = 0; i < neurons; ++i)
    for (int j = 0; j < neurons; ++j) {
      // No neuron connects to itself.
      if (i == j) continue;
      const double r = uniform(rng);
      // Each ordered pair is drawn once and kept when the draw falls below the probability. The
      // weight then takes a second draw.
      if (r >= connection_prob) continue;
      const bool exc = i < excitatory;
      // Weights and connections always grow together, so one emptiness check decides the separator
      // for both.
      if (!weights.empty()) {
        weights += ',';
        connections += ',';
      }
      // Excitatory weights fall between 0.25 and 0.75, and inhibitory ones between -1.5 and -0.5.
      number(weights, (exc ? 0.5 : -1.0) * (0.5 + uniform(rng)));
      connections += R"({"pre":)" + std::to_string(i) + R"(,"post":)" + std::to_string(j) +
                     R"(,"excitatory":)" + (exc ? "true" : "false") + "}";
    }

  std::string s;
  s.reserve(weights.size() + connections.size() + 16384);
  // savedAt, time and the spike count are derived from the seed, so the scalar fields also differ
  // from seed to seed.
  s += R"({"version":2,"userId":"sample","savedAt":)" + std::to_string(1700000000000LL + seed) + R"(,"seed":)" +
       std::to_string(seed);
  s += R"(,"snn":{"config":{"neuronCount":)" + std::to_string(neurons) + R"(,"excitatoryRatio":0.8,"connectionProb":)";
  number(s, connection_prob);
  s += R"(,"excitatoryWeight":0.5,"inhibitoryWeight":-1,"dt":1,"stdpEnabled":true,"weightRange":[0.1,2]},"weights":[)";
  s += weights;
  s += R"(],"connections":[)";
  s += connections;
  s += R"(],"time":)" + std::to_string(seed * 16) + R"(,"stats":{"totalSpikes":)" + std::to_string(seed * 37) +
       R"(,"spikeRate":12.5,"excSpikeRate":10,"inhSpikeRate":2.5,"avgMembranePotential":-64.2,"avgWeight":0.61,"synchronyIndex":0.02,"simulationTime":)" +
       std::to_string(seed * 16) + "}}";
  s += R"(,"emotion":{"dopamine":0.52,"serotonin":0.48,"norepinephrine":0.5,"currentEmotion":"calm","pad":[0.1,0,-0.05],"history":[]})";
  s += R"(,"digitalTwin":{"params":{"age":30,"gender":"neutral","healthStatus":"healthy","cognitiveState":{"attention":0.5,"relaxation":0.5,"fatigue":0.1,"stress":0.2}},"time":)" +
       std::to_string(seed) + R"(,"mode":"idle","lfpHistory":[)";
  for (int i = 0; i < 200; ++i) {
    if (i) s += ',';
    // The LFP values lie between -40 and 40. The firing rates below lie between 5 and 15.
    number(s, (uniform(rng) - 0.5) * 80);
  }
  s += R"(],"firingRateHistory":[)";
  for (int i = 0; i < 200; ++i) {
    if (i) s += ',';
    number(s, 5 + uniform(rng) * 10);
  }
  s += R"(],"brainActivityMap":{"frontal":0.6,"motor":0.4,"parietal":0.5,"temporal":0.55,"occipital":0.3,"cerebellum":0.2,"brainstem":0.1}})";
  // The seed is written again as the last member of the object.
  s += R"(,"growth":{"firstRun":1700000000000,"upgradeHistory":[]},"circadian":{"offset":"0","loginHistory":"","fatigue":"","interactionCount":"3","lastResetDate":""},"endSeed":)" +
       std::to_string(seed) + "}";
  return s;
}

}  // namespace veltrix::test
