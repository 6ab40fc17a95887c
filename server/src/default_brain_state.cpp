/*
 * Produces a fresh brain-state JSON document for a user by parsing a fixed template and stamping
 * in the user id and creation time. The template holds zeroed or neutral values for each engine
 * section; only userId, createdAt and updatedAt change from call to call.
 */
#include "default_brain_state.hpp"

namespace veltrix {

namespace {
constexpr const char* kTemplate = R"json({
  "version": 2,
  "userId": "",
  "createdAt": 0,
  "updatedAt": 0,
  "snn": {"config": {"neuronCount": 1000, "excitatoryRatio": 0.8}, "weights": null, "connections": null, "time": 0},
  "emotion": {"dopamine": 0.5, "serotonin": 0.5, "norepinephrine": 0.5, "currentEmotion": "calm",
              "pad": [0, 0, 0], "history": []},
  "digitalTwin": {"params": {"age": 0, "gender": "neutral", "healthStatus": "healthy",
                             "cognitiveState": {"attention": 0.5, "relaxation": 0.5, "fatigue": 0, "stress": 0}},
                  "time": 0},
  "growth": {"stageIndex": 0, "runningDays": 0, "upgradeHistory": []},
  "circadian": {"offset": 0, "fatigue": 0, "interactionCount": 0},
  "heartbeat": {"beatCount": 0, "tickCount": 0, "currentMood": "calm"}
})json";
}  // namespace

Json default_brain_state(const std::string& user_id, std::int64_t now_ms) {
  // The template is parsed on every call, so each caller gets its own document; the result is used
  // unchecked, so the template must stay valid JSON.
  Json state = *parse_json(kTemplate);
  state.set("userId", user_id);
  // createdAt and updatedAt start equal.
  state.set("createdAt", static_cast<long long>(now_ms));
  state.set("updatedAt", static_cast<long long>(now_ms));
  return state;
}

}  // namespace veltrix
