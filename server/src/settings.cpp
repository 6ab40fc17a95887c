/*
 * Turns argv into a Settings value, starting from its defaults. Every flag except --help, -h and
 * --sms-log-codes takes the next argument as its value. Numbers must parse in full and fall within
 * a range. An error returns ok = false with the reason and the usage text. Help returns the usage
 * text with ok still true and no settings.
 */
#include "settings.hpp"

#include <charconv>
#include <string_view>

namespace veltrix {

namespace {

constexpr const char* kUsage =
    "veltrix-service — the local online service of the web build\n"
    "\n"
    "  --host ADDR        address to listen on (default 127.0.0.1)\n"
    "  --port N           port (default 8787; 0 picks a free one)\n"
    "  --data DIR         data folder for the database (default ./service-data)\n"
    "  --pages DIR        built pages to serve (default web/dist)\n"
    "  --threads N        worker threads (default: one per core, at least 4)\n"
    "  --max-body BYTES   largest brain-state upload (default 16777216)\n"
    "  --token-days N     days a sign-in token stays valid (default 30)\n"
    "  --chat-delay-ms N  pause between streamed chat events (default 30)\n"
    "  --sms-log-codes    test setting: write text-message codes to the service log\n"
    "  --help             this text\n";

template <typename T>
bool parse_number(std::string_view text, T& out, T min, T max) {
  T value{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text, overflow or an out-of-range value all fail and leave out unchanged. For
  // example, "80x" fails, and "65536" overflows uint16_t and fails.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < min || value > max)
    return false;
  out = value;
  return true;
}

}  // namespace

ParseOutcome parse_settings(int argc, char** argv) {
  Settings s;
  ParseOutcome outcome;
  // Sets ok to false and puts the reason before the usage text.
  auto bad = [&](const std::string& why) {
    outcome.ok = false;
    outcome.message = why + "\n\n" + kUsage;
    return outcome;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Returns at once, so later flags are never checked and settings stays empty.
    if (flag == "--help" || flag == "-h") {
      outcome.message = kUsage;
      return outcome;
    }
    if (flag == "--sms-log-codes") {
      s.sms_log_codes = true;
      continue;
    }
    // A value-taking flag given last has no value.
    if (i + 1 >= argc) return bad("missing value for " + std::string(flag));
    // The next argument is taken even if it looks like a flag: "--host --port" sets the host to
    // "--port".
    const std::string_view value = argv[++i];
    bool good = true;
    if (flag == "--host") s.host = value;
    else if (flag == "--data") s.data_dir = value;
    else if (flag == "--pages") s.pages_dir = value;
    else if (flag == "--port") good = parse_number<std::uint16_t>(value, s.port, 0, 65535);
    else if (flag == "--threads") good = parse_number<unsigned>(value, s.threads, 0, 256);
    else if (flag == "--max-body")
      good = parse_number<std::size_t>(value, s.max_state_body, 1024, std::size_t{1} << 30);
    else if (flag == "--token-days") good = parse_number<int>(value, s.token_days, 1, 3650);
    else if (flag == "--chat-delay-ms") good = parse_number<int>(value, s.chat_chunk_delay_ms, 0, 10000);
    else return bad("unknown flag " + std::string(flag));
    // An empty value is refused for the text flags too; empty numbers already fail in from_chars.
    if (!good || value.empty()) return bad("bad value for " + std::string(flag) + ": " + std::string(value));
  }
  outcome.settings = s;
  return outcome;
}

}  // namespace veltrix
