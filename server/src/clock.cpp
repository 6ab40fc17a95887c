/*
 * Converts between millisecond epoch timestamps and UTC calendar text with std::chrono calendar
 * types. now_ms reads the system clock, iso_time formats to the millisecond, utc_day reuses
 * iso_time's date part for the day's midnight, and parse_utc_day reads a strict YYYY-MM-DD back
 * into milliseconds.
 */
#include "clock.hpp"

#include <chrono>
#include <cstdio>

namespace veltrix {

namespace {
using namespace std::chrono;

// floor rounds toward the past, so -1 ms lands on the day before the epoch rather than the epoch
// day.
sys_days day_of(std::int64_t ms) { return floor<days>(sys_time<milliseconds>(milliseconds(ms))); }
}  // namespace

std::int64_t now_ms() {
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string iso_time(std::int64_t ms) {
  const auto tp = sys_time<milliseconds>(milliseconds(ms));
  const sys_days day = floor<days>(tp);
  const year_month_day ymd(day);
  // Subtracting the day's midnight keeps the time of day in [0, 24h) even for negative timestamps.
  const hh_mm_ss<milliseconds> t(tp - day);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(t.hours().count()), static_cast<int>(t.minutes().count()),
                static_cast<int>(t.seconds().count()), static_cast<int>(t.subseconds().count()));
  return buf;
}

// Formats the day's midnight and keeps the first 10 characters, the date part.
std::string utc_day(std::int64_t ms) { return iso_time(day_of(ms).time_since_epoch() / 1ms).substr(0, 10); }

bool parse_utc_day(const std::string& text, std::int64_t& ms) {
  // The shape check runs first so stoi only ever sees digits; ok() then rejects impossible dates
  // such as month 13 or 2023-02-29.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  const int y = std::stoi(text.substr(0, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
  const year_month_day ymd{year(y), month(m), day(d)};
  if (!ymd.ok()) return false;
  ms = duration_cast<milliseconds>(sys_days(ymd).time_since_epoch()).count();
  return true;
}

}  // namespace veltrix
