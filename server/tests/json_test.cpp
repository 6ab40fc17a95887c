// The JSON reader used for every request body: strict, bounded, and faithful on the way back out.
#include <gtest/gtest.h>

#include "json.hpp"

namespace veltrix {
namespace {

// Each text is parsed, dumped, parsed again and dumped. The two dumps must match, so dump's output
// is a fixed point of parsing.
TEST(JsonTest, WellFormedTextsComeBackOutUnchangedInCompactForm) {
  const char* texts[] = {
      R"({"a":1,"b":[true,false,null],"c":"é\"\\\n","d":{}})",
      R"([0,-0.5,1.5e-07,123456789012,1e+300,0.30000000000000004])",
      R"("😀 \u0001")",
      R"({"k":"v","k":"w"})",
  };
  for (const char* text : texts) {
    auto value = parse_json(text);
    ASSERT_TRUE(value) << text;
    auto again = parse_json(value->dump());
    ASSERT_TRUE(again) << value->dump();
    EXPECT_EQ(again->dump(), value->dump()) << text;
  }
  // An escaped surrogate pair decodes to the single four-byte character.
  EXPECT_EQ(parse_json(R"("\ud83d\ude00")")->as_string(), "😀");
  EXPECT_EQ(parse_json(R"({"k":"v","k":"w"})")->find("k")->as_string(), "w") << "the last duplicate wins";
  // Large integers are dumped without an exponent or a fraction.
  EXPECT_EQ(parse_json("1700000000000")->dump(), "1700000000000") << "times stay whole numbers";
}

TEST(JsonTest, MalformedTextsAreRefusedWithAReason) {
  // Covers empty input, trailing commas, single quotes, leading zeros, bare dots and signs, NaN,
  // bad escapes, lone surrogates, escaped NUL, a raw tab inside a string, invalid UTF-8 byte
  // sequences and a second value after the first. Each must fail and set a reason.
  const char* texts[] = {"", " ", "{", "}", "[1,]", "{\"a\"}", "{\"a\":}", "{'a':1}", "tru", "nul", "01", "1.",
                         ".5", "+1", "1e", "NaN", "Infinity", "\"\\x\"", "\"\\u12\"", "\"\\udc00\"",
                         "\"\\u0000\"", "\"a\tb\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "[1] [2]"};
  for (const char* text : texts) {
    std::string why;
    EXPECT_FALSE(parse_json(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  // Depth 200 is refused and depth 100 is accepted, so the nesting limit lies between them.
  std::string deep(200, '[');
  EXPECT_FALSE(parse_json(deep + std::string(200, ']')));
  EXPECT_TRUE(parse_json(std::string(100, '[') + std::string(100, ']')));
}

TEST(JsonTest, ScanningAnObjectGivesEachMemberAsSentAndRefusesWhatParsingRefuses) {
  // Scanning keeps each member's raw text exactly as sent, such as 1.50 and the inner spacing. It
  // keeps both duplicate "state" members in order, whereas parsing keeps only the last.
  const std::string text = R"( {"state" : {"w":[1.50, 2e3],"s":"é"} , "n":null,"state":[0]} )";
  const auto members = scan_json_object(text);
  ASSERT_TRUE(members);
  ASSERT_EQ(members->size(), 3u);
  EXPECT_EQ(members->at(0).key, "state");
  EXPECT_EQ(members->at(0).raw, R"({"w":[1.50, 2e3],"s":"é"})");
  EXPECT_EQ(members->at(1).raw, "null");
  EXPECT_EQ(members->at(2).raw, "[0]");
  // scan_json_object requires an object at the top, while check_json accepts any value.
  EXPECT_FALSE(scan_json_object("[1]")) << "an array is not an object";
  EXPECT_TRUE(check_json("[1]"));
  // The cases are an overflowing number, a lone surrogate, trailing text, an unclosed array and a
  // leading zero. Both functions must refuse each one.
  const char* malformed[] = {"{\"a\":1e999}", "{\"a\":\"\\ud800\"}", "{\"a\":1} x", "{\"a\":[}", "{\"a\":01}"};
  for (const char* t : malformed) {
    EXPECT_FALSE(scan_json_object(t)) << t;
    EXPECT_FALSE(check_json(t)) << t;
  }
}

}  // namespace
}  // namespace veltrix
