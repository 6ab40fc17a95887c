// Settings of the service, from command-line flags (see --help).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace veltrix {

struct Settings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8787;           // 0 picks a free port; the chosen one is printed
  std::string data_dir = "service-data";
  std::string pages_dir = "web/dist";
  unsigned threads = 0;                // 0: one per core, at least 4
  std::size_t max_state_body = 16u << 20;  // brain states and other large uploads
  int token_days = 30;
  int chat_chunk_delay_ms = 30;        // pause between streamed chat events
  bool sms_log_codes = false;          // test setting: text-message codes go to the service log
};

// Parses argv. Returns nothing and fills `message` for --help (ok = true) or a bad flag (ok = false).
struct ParseOutcome {
  std::optional<Settings> settings;
  std::string message;
  bool ok = true;
};
ParseOutcome parse_settings(int argc, char** argv);

}  // namespace veltrix
