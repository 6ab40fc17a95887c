// The chat stand-in: answers in the chat model service's wire format (one-shot JSON, or a stream
// of "data: {...}" events ending with "data: [DONE]") from a local echo of the last user message.
// No language model runs here; it exists so the pages' streaming path can be exercised.
#pragma once

#include <string>
#include <vector>

#include "json.hpp"

namespace veltrix {

struct ChatAnswer {
  std::string content;
  std::string reasoning;  // empty unless thinking was asked for
  std::string finish_reason;  // "stop" or "length"
};

// The deterministic answer to a validated request body (throws ApiError on a bad one).
ChatAnswer local_chat_answer(const Json& request);
// The stream events (each a complete "data: ...\n\n" block) for an answer.
std::vector<std::string> chat_stream_events(const ChatAnswer& answer, const std::string& id, long long created);
// The one-shot answer body.
Json chat_completion(const ChatAnswer& answer, const std::string& id, long long created);

}  // namespace veltrix
