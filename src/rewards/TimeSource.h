// SPDX-License-Identifier: MIT
// The time source: the one client of the time service, alive for the whole process. It
// fetches the date and time when it starts and whenever a reward asks (GetTime), keeps the
// last good answer in its fields and whether the last fetch reached the service (netConnect).
// The calendar counts days by this clock, not the device's.
//
// A fetch is a POST of the address itself to the address, with the "User-Agent" header, on
// the network client's worker (the frame never waits). It ends in one of two ways:
//   - a reply that reads as "MM-DD-YYYY/HH:MM:SS": netConnect = true, timeData = the reply,
//     the date and time fields = what it says;
//   - anything else (no connection, a timeout, an HTTP error, a reply of another form):
//     netConnect = false, "Error: " and the reason go to the log, and every field keeps the
//     last good answer, so no half-read date is ever seen.
// Several fetches may be in flight; the one that ends last decides.
//
// Reached through `TimeSource::current()` (and `connected()`), the process-wide services'
// time source (foundation/Services), set by the first source made; a later copy destroys
// itself. Hooks: Awake keeps the first source and makes it persistent;
// Start sets the request header and starts the first fetch. Every fetch's end goes to the
// EventTrace as "time" {"connected", "answer" or "error"}.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/services/LocalDateTime.h"

namespace platform {
class Scene;
}

namespace deckguard {

// Where the time service is and how long a fetch may take.
struct TimeSourceSettings {
  std::string url;     // "https://.../Time.php"; empty: no service (never connected)
  std::string caFile;  // a PEM file to trust instead of the system's store; empty: the system's
  double connectTimeout = 5.0;
  double totalTimeout = 10.0;
};

class TimeSource : public platform::Component {
 public:
  // The live source, or nullptr.
  static TimeSource* current();

  static constexpr std::string_view kUserAgent =
      "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 "
      "Safari/537.36";

  // One fetch, for those who wait for it: ended() once it has finished, or once the source
  // is gone.
  class Fetch {
   public:
    Fetch() = default;
    Fetch(std::shared_ptr<bool> done, platform::Ref<TimeSource> source)
        : done_(std::move(done)), source_(std::move(source)) {}
    bool ended() const { return !done_ || *done_ || !source_; }

   private:
    std::shared_ptr<bool> done_;
    platform::Ref<TimeSource> source_;
  };

  // Builds the source on a persistent root unless one exists; returns the live one.
  static TimeSource& create(platform::Scene& scene, TimeSourceSettings settings);
  // Whether the last fetch of the live source reached the service (false without one).
  static bool connected() {
    const TimeSource* source = current();
    return source != nullptr && source->netConnect;
  }

  TimeSourceSettings settings;
  std::map<std::string, std::string> headers;
  std::string timeData;     // the last good answer, raw
  std::string currentTime;  // its time part
  std::string currentDate;  // its date part
  bool netConnect = false;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, seconds = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts a fetch (even before Start); wait for it with
  //   platform::WaitUntil ended{[&fetch] { return fetch.ended(); }};
  //   co_await ended;
  // (a named wait holding a reference to the routine's own local: g++ 12 may destroy a
  // temporary of a co_await expression twice).
  Fetch GetTime();
  // The answer's month, day and year written one after the other, without separators or
  // leading zeros, read as one number (January 5, 2026: 152026). Saved as "Date", never
  // compared: it does not sort by date.
  std::int64_t GetCurrentDateNow() const;
  // The answer's day as year × 10000 + month × 100 + day: compares by calendar day.
  int dayStamp() const { return year * 10000 + month * 100 + day; }
  // The answer as a date and time; not valid() before the first good answer.
  platform::LocalDateTime serviceTime() const;
  // The first fetch (started by Start) has not ended yet.
  bool firstFetchPending() const { return !firstFetch_.ended(); }

 private:
  platform::Routine fetch(std::shared_ptr<bool> done);
  void finishFetch(const std::string& error, const std::string& body);

  Fetch firstFetch_;
  bool started_ = false;
};

}  // namespace deckguard
