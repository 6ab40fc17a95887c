// The chat stand-in speaks the chat model service's wire format: a stream of "data: {json}"
// events (reasoning first, then content) ending with "data: [DONE]", or one JSON answer.
#include <sstream>

#include "service_fixture.hpp"

namespace veltrix::test {
namespace {

// Every test runs the service with --chat-delay-ms 15. The timing check on the stream depends on
// the events arriving spread out.
class ChatTest : public ServiceTest {
 protected:
  std::vector<std::string> service_flags() const override { return {"--chat-delay-ms", "15"}; }
  // Sends only a JSON content type and no token.
  HttpResult chat(const std::string& body) {
    RequestOptions options;
    options.headers = {{"Content-Type", "application/json"}};
    return http_request(port(), "POST", "/api/deepseek/chat", body, options);
  }
};

// reasoning and content are the deltas joined in order, and done is set by "data: [DONE]".
// reasoning_after_content records any reasoning delta that arrives once some content exists.
// bad_lines collects lines that are not data events or not JSON.
struct Parsed {
  std::string reasoning, content;
  bool done = false;
  bool reasoning_after_content = false;
  std::vector<std::string> bad_lines;
};

// Reads a stream the way the pages do: ":" lines and empty lines are skipped, "data: [DONE]" ends.
Parsed read_stream(const std::string& body) {
  Parsed p;
  std::istringstream lines(body);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == ':') continue;
    if (line == "data: [DONE]") {
      p.done = true;
      break;
    }
    // rfind with position 0 tests only the prefix.
    if (line.rfind("data: ", 0) != 0) {
      p.bad_lines.push_back(line);
      continue;
    }
    // Drops the six characters of "data: ".
    auto event = parse_json(line.substr(6));
    if (!event) {
      p.bad_lines.push_back(line);
      continue;
    }
    // Reads only the first choice's delta. Every event is expected to have choices[0].delta.
    const Json* delta = event->find("choices")->as_array().at(0).find("delta");
    // A delta with non-empty reasoning counts only as reasoning; its content is read only when
    // there is no such reasoning.
    if (const Json* r = delta->find("reasoning_content"); r && r->is_string() && !r->as_string().empty()) {
      p.reasoning += r->as_string();
      if (!p.content.empty()) p.reasoning_after_content = true;
    } else if (const Json* c = delta->find("content"); c && c->is_string()) {
      p.content += c->as_string();
    }
  }
  return p;
}

TEST_F(ChatTest, AStreamedAnswerArrivesAsServerSentEventsOverTimeAndEndsWithDone) {
  const HttpResult r = chat(R"({"messages":[{"role":"system","content":"你是助手"},{"role":"user","content":"额叶有什么功能？"}],)"
                            R"("stream":true,"thinking":true,"reasoning_effort":"medium","temperature":0.7,"max_tokens":4096})");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.header("content-type"), "text/event-stream; charset=utf-8");
  EXPECT_EQ(r.header("transfer-encoding"), "chunked");
  EXPECT_GE(r.chunks, 10) << "one chunk per event";
  // More than 100 ms between the first and last chunk shows the events were not buffered into one
  // write.
  EXPECT_GT(r.last_chunk_ms - r.first_chunk_ms, 100) << "events are spread over time, not sent at once";

  const Parsed p = read_stream(r.body);
  EXPECT_TRUE(p.bad_lines.empty()) << p.bad_lines.front();
  EXPECT_TRUE(p.done);
  EXPECT_FALSE(p.reasoning.empty());
  EXPECT_FALSE(p.reasoning_after_content) << "reasoning comes before the answer";
  EXPECT_NE(p.content.find("额叶有什么功能？"), std::string::npos) << p.content;
  // "data: [DONE]" is 12 characters, plus two newlines, giving the 14 checked.
  EXPECT_EQ(r.body.substr(r.body.size() - 14), "data: [DONE]\n\n");
}

TEST_F(ChatTest, TheOneShotAnswerCarriesTheSameTextAsTheStream) {
  // One messages fragment is reused for three requests that differ only in their stream flags.
  const std::string messages = R"("messages":[{"role":"user","content":"第一问"},{"role":"assistant","content":"答"},)"
                               R"({"role":"user","content":"记忆是如何形成的？"}])";
  const Json once = call("POST", "/api/deepseek/chat", "{" + messages + R"(,"stream":false,"temperature":0.7,"max_tokens":4096})");
  const Json* choices = once.find("choices");
  ASSERT_TRUE(choices) << once.dump();
  const Json* message = choices->as_array().at(0).find("message");
  EXPECT_EQ(message->find("role")->as_string(), "assistant");
  const std::string content = message->find("content")->as_string();
  EXPECT_NE(content.find("记忆是如何形成的？"), std::string::npos) << "answers the last user message";
  // The earlier user turn is not echoed, because only the last user message is answered.
  EXPECT_EQ(content.find("第一问"), std::string::npos);

  const Parsed streamed = read_stream(chat("{" + messages + R"(,"stream":true})").body);
  EXPECT_EQ(streamed.content, content);
  EXPECT_TRUE(streamed.reasoning.empty()) << "no reasoning unless thinking is asked for";
  // With no stream key at all, the answer is the one-shot JSON form.
  const Json again = call("POST", "/api/deepseek/chat", "{" + messages + "}");
  EXPECT_EQ(again.find("choices")->as_array().at(0).find("message")->find("content")->as_string(), content)
      << "the same question gets the same answer";
}

TEST_F(ChatTest, MaxTokensCutsTheAnswerAtACharacterBoundary) {
  const Json once = call("POST", "/api/deepseek/chat",
                         R"({"messages":[{"role":"user","content":"多巴胺"}],"stream":false,"max_tokens":5})");
  const Json& choice = once.find("choices")->as_array().at(0);
  // max_tokens 5 yields exactly 5 UTF-8 characters. Each Chinese character takes 3 bytes, so the
  // cut must fall between characters and not inside one.
  EXPECT_EQ(utf8_length(choice.find("message")->find("content")->as_string()), 5u);
  EXPECT_TRUE(is_valid_utf8(choice.find("message")->find("content")->as_string()));
  EXPECT_EQ(choice.find("finish_reason")->as_string(), "length");
}

TEST_F(ChatTest, BadChatRequestsAnswerAnErrorInsteadOfAStream) {
  // The bodies cover, in order: no messages, messages that are not an array, an unknown role, and
  // a temperature of 7.
  const char* bodies[] = {
      R"({"stream":true})",
      R"({"messages":"hi","stream":true})",
      R"({"messages":[{"role":"robot","content":"hi"}],"stream":true})",
      R"({"messages":[{"role":"user","content":"hi"}],"stream":true,"temperature":7})",
  };
  for (const char* body : bodies) {
    const HttpResult r = chat(body);
    EXPECT_EQ(r.header("content-type"), "application/json; charset=utf-8") << body;
    // value_or(Json::object()) turns an unparseable body into an empty error, which fails the
    // check.
    EXPECT_FALSE(error_of(parse_json(r.body).value_or(Json::object())).empty()) << body;
  }
}

}  // namespace
}  // namespace veltrix::test
