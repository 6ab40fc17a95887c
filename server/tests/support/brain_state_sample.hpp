// A serialised brain state shaped like the pages' own (version 2): the spiking network's
// configuration, one weight per synapse and the synapse list {pre, post, excitatory}, time and
// statistics; emotion; the digital twin with 200-entry histories; growth; circadian values.
// With 1000 neurons and connection probability 0.1 it holds about 100,000 synapses (~6 MB).
// Different seeds give different states.
#pragma once

#include <string>

namespace veltrix::test {
std::string sample_brain_state(int seed, int neurons, double connection_prob = 0.1);
}
