#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/Log.h"

namespace sedrin {

// Bad lines of one file load that get a message of their own; the rest are only counted, so a
// file of garbage cannot flood Tavrel.log.
inline constexpr std::size_t badLineMessageLimit = 100;

// A message quotes this many bytes of a bad line at most.
inline constexpr std::size_t quotedLineLimit = 100;

// A line of a player's file as a log message quotes it: its first quotedLineLimit bytes, each
// control byte (below 0x20, and 0x7F) written as \xHH, so that the message stays one whole line
// with its reason.
std::string quoted(std::string_view line);

// The bad lines of one load of a player's file: each of the first badLineMessageLimit is logged
// with its own message, the rest are summed up in one line at the end.
class BadLineLog {
  public:
    // Counts one bad line and logs the message `makeMessage()` returns while the limit is not yet
    // reached; past the limit no message is built.
    template <class MakeMessage>
    void report(MakeMessage&& makeMessage) {
        if (++count_ <= badLineMessageLimit) logMessage(makeMessage());
    }

    // Logs "cannot parse N more lines" for the N bad lines past the limit, if there were any.
    // Called once, as the load ends, before its last log line.
    void logRemainder() const;

  private:
    std::size_t count_ = 0;
};

}  // namespace sedrin
