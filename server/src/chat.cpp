/*
 * Builds a fixed echo reply to a chat request and renders it either as one JSON completion object
 * or as a series of server-sent event blocks. local_chat_answer checks the request body and builds
 * a ChatAnswer from the last user message. chat_stream_events and chat_completion both render that
 * same answer with the same model name, id and created time. The route handler parses the body,
 * makes the id from a SHA-256 of the raw body so identical requests get identical ids, and uses
 * the boolean stream field to choose between the two forms.
 */
#include "chat.hpp"

#include "api.hpp"
#include "clock.hpp"
#include "crypto.hpp"
#include "router.hpp"

namespace veltrix {

namespace {

// Model name reported in every stream chunk, in every one-shot completion and by the status route.
constexpr const char* kModel = "local-echo";
constexpr std::size_t kPiece = 4;  // code points per streamed event

// Returns empty when s is empty or all whitespace; otherwise cuts from the first to the last
// non-whitespace byte, e.g. "  hi \n" gives first=2, last=3, length 2, "hi".
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits text into pieces of at most `points` code points (never inside a character).
std::vector<std::string> pieces(std::string_view text, std::size_t points) {
  // Empty text yields no pieces, so an answer without reasoning adds no reasoning events;
  // "abcdefghij" with points 4 gives "abcd", "efgh", "ij".
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::string_view head = utf8_prefix(text, points);
    out.emplace_back(head);
    text.remove_prefix(head.size());
  }
  return out;
}

// Wraps one delta in a chunk with a single choice at index 0; the "data: " prefix and the trailing
// blank line mark one complete event, and finish is null for every chunk except the last.
std::string event(const std::string& id, long long created, const Json& delta, const Json& finish) {
  Json choice = Json::object();
  choice.set("index", 0);
  choice.set("delta", delta);
  choice.set("finish_reason", finish);
  Json chunk = Json::object();
  chunk.set("id", id);
  chunk.set("object", "chat.completion.chunk");
  chunk.set("created", created);
  chunk.set("model", kModel);
  chunk.set("choices", Json(Json::Array{std::move(choice)}));
  return "data: " + chunk.dump() + "\n\n";
}

Json delta_of(const char* key, std::string text) {
  Json d = Json::object();
  d.set(key, std::move(text));
  return d;
}

}  // namespace

// Checks every field before building anything and throws ApiError at the first problem, so a bad
// request never produces a partial answer.
ChatAnswer local_chat_answer(const Json& request) {
  // messages must be a non-empty array of at most 200 objects; last_user ends up holding the
  // content of the final message whose role is user.
  const Json* messages = optional_field(request, "messages", Json::Type::Array, "数组");
  if (!messages || messages->as_array().empty()) throw ApiError("缺少字段 messages");
  if (messages->as_array().size() > 200) throw ApiError("消息过多");
  std::string last_user;
  for (const Json& m : messages->as_array()) {
    if (!m.is_object()) throw ApiError("每条消息都应为对象");
    const std::string role = required_string(m, "role", 16);
    if (role != "system" && role != "user" && role != "assistant") throw ApiError("消息角色无效");
    const std::string content = required_string(m, "content", 200000);
    if (role == "user") last_user = content;
  }
  // thinking may be absent, null, a bool or an object; think is on only for true or for an object
  // whose type is the string "enabled", so {"type":"disabled"} leaves it off.
  const Json* thinking = request.find("thinking");
  if (thinking && !thinking->is_null() && !thinking->is_bool() && !thinking->is_object())
    throw ApiError("字段 thinking 应为布尔值");
  const bool think = thinking && ((thinking->is_bool() && thinking->as_bool()) ||
                                  (thinking->is_object() && thinking->find("type") &&
                                   thinking->find("type")->is_string() &&
                                   thinking->find("type")->as_string() == "enabled"));
  // reasoning_effort and temperature are only validated here; neither changes the answer.
  optional_string(request, "reasoning_effort", 16);
  if (const auto t = optional_number(request, "temperature"); t && (*t < 0 || *t > 2))
    throw ApiError("temperature 应在 0 到 2 之间");
  // Defaults to 4096 and accepts 1 to 65536; below it limits code points of content, not real
  // tokens.
  const auto max_tokens = optional_integer(request, "max_tokens", 1, 65536).value_or(4096);
  // stream is only type-checked here; the route handler reads its value.
  if (const Json* s = request.find("stream"); s && !s->is_null() && !s->is_bool())
    throw ApiError("字段 stream 应为布尔值");

  ChatAnswer answer;
  const std::string said = trimmed(last_user);
  const std::size_t said_points = utf8_length(said);
  // Empty when no user message was sent or the last one was only whitespace.
  if (said.empty()) {
    answer.content = "（本地回声）没有收到你的消息。";
  } else {
    // The quoted excerpt keeps at most 200 code points; a 250-point message shows its first 200
    // followed by an ellipsis.
    std::string excerpt(utf8_prefix(said, 200));
    if (said_points > 200) excerpt += "…";
    answer.content = "（本地回声）你刚才说：「" + excerpt +
                     "」\n本地对话服务没有连接语言模型，这段回答按你的最后一条消息生成，用于检验流式和一次性对话通道。";
  }
  if (think)
    answer.reasoning = "复述最后一条用户消息（" + std::to_string(said_points) + " 个字符），不调用语言模型。";
  answer.finish_reason = "stop";
  // Truncation counts code points: with max_tokens 10 and 60-point content, the first 10 are kept
  // and finish_reason becomes "length"; reasoning is never cut.
  if (utf8_length(answer.content) > static_cast<std::size_t>(max_tokens)) {
    answer.content = std::string(utf8_prefix(answer.content, static_cast<std::size_t>(max_tokens)));
    answer.finish_reason = "length";
  }
  return answer;
}

// Event order: an SSE comment line that clients ignore, a chunk announcing the assistant role with
// empty content, reasoning pieces, content pieces, a chunk with an empty delta carrying
// finish_reason, then the [DONE] marker.
std::vector<std::string> chat_stream_events(const ChatAnswer& answer, const std::string& id, long long created) {
  std::vector<std::string> events;
  events.push_back(": local-echo stream\n\n");
  Json first = Json::object();
  first.set("role", "assistant");
  first.set("content", "");
  events.push_back(event(id, created, first, nullptr));
  for (auto& p : pieces(answer.reasoning, kPiece))
    events.push_back(event(id, created, delta_of("reasoning_content", std::move(p)), nullptr));
  for (auto& p : pieces(answer.content, kPiece))
    events.push_back(event(id, created, delta_of("content", std::move(p)), nullptr));
  events.push_back(event(id, created, Json::object(), answer.finish_reason));
  events.push_back("data: [DONE]\n\n");
  return events;
}

// reasoning_content appears only when reasoning is non-empty, which local_chat_answer allows only
// when thinking was on.
Json chat_completion(const ChatAnswer& answer, const std::string& id, long long created) {
  Json message = Json::object();
  message.set("role", "assistant");
  message.set("content", answer.content);
  if (!answer.reasoning.empty()) message.set("reasoning_content", answer.reasoning);
  Json choice = Json::object();
  choice.set("index", 0);
  choice.set("message", std::move(message));
  choice.set("finish_reason", answer.finish_reason);
  Json out = Json::object();
  out.set("id", id);
  out.set("object", "chat.completion");
  out.set("created", created);
  out.set("model", kModel);
  out.set("choices", Json(Json::Array{std::move(choice)}));
  return out;
}

void add_chat_routes(Router& router) {
  router.add("POST", "/api/deepseek/chat", kMediumBody, [](const ApiRequest& req, ApiContext&) {
    const Json body = parse_body_object(req);
    const ChatAnswer answer = local_chat_answer(body);
    // The first 16 hex characters of the body's digest, so resending the same bytes yields the
    // same id.
    const std::string id = "chatcmpl-local-" + sha256_hex(req.body).substr(0, 16);
    // created is in whole seconds since the epoch.
    const long long created = now_ms() / 1000;
    const Json* stream = body.find("stream");
    // Only a literal true streams; an absent, null or false stream gets the one-shot JSON body.
    if (stream && stream->is_bool() && stream->as_bool()) {
      ApiReply reply;
      reply.content_type = "text/event-stream; charset=utf-8";
      reply.events = chat_stream_events(answer, id, created);
      return reply;
    }
    return json_reply(chat_completion(answer, id, created));
  });
  // Fixed reply; it does not depend on the request.
  router.add("GET", "/api/deepseek/status", kSmallBody, [](const ApiRequest&, ApiContext&) {
    Json out = Json::object();
    out.set("success", true);
    out.set("available", true);
    out.set("model", kModel);
    out.set("streaming", true);
    return json_reply(out);
  });
}

}  // namespace veltrix
