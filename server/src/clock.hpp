// Wall-clock helpers: milliseconds since the epoch and their ISO 8601 text (UTC).
#pragma once

#include <cstdint>
#include <string>

namespace veltrix {

std::int64_t now_ms();
// "2025-01-31T08:05:09.123Z"
std::string iso_time(std::int64_t ms);
// "2025-01-31" (UTC day of the given time)
std::string utc_day(std::int64_t ms);
// Parses "YYYY-MM-DD" (a real calendar day) into milliseconds at 00:00 UTC.
bool parse_utc_day(const std::string& text, std::int64_t& ms);

}  // namespace veltrix
