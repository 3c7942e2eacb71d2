#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "support/BadLineLog.h"
#include "support/FileLoad.h"
#include "support/Log.h"
#include "support/TextFile.h"

namespace sedrin {

// The steps every load of a player's file takes, around what its lines say: logs "loading WHAT:
// FILE", refuses a file saved as UTF-16 as `onRefusal` says, lets `lines.makeRoomFor(bytes)` make
// room by the file's size, hands each line to `lines.take(line, lineNumber, badLines)`, which says
// whether to read on, logs how many bad lines went unquoted, and gives `lines.loaded()`, which logs
// the load's last line. A file whose read fails part-way is unreadable: no line of it can be
// trusted.
template <class Lines>
auto loadPlayerFile(const char* fileName, const char* what, OnRefusal onRefusal, Lines lines)
    -> FileLoad<decltype(lines.loaded())> {
    TextFile file = TextFile::open(fileName);
    if (file.status() == TextFileStatus::Missing) return {FileLoadStatus::Missing};
    if (file.status() == TextFileStatus::Unreadable) return {FileLoadStatus::Unreadable};
    logMessage(std::string("loading ") + what + ": " + fileName);
    BadLineLog badLines;
    if (file.status() == TextFileStatus::Utf16) {
        logMessage(std::string("cannot parse ") + fileName +
                   ": it is saved as UTF-16, save it as UTF-8 or ANSI text");
        if (onRefusal == OnRefusal::KeepLoaded) {
            logMessage(std::string(fileName) + " not taken in, keeping what was loaded before");
            return {FileLoadStatus::Refused, {}, file.readToEndAndHash()};
        }
    }
    lines.makeRoomFor(file.size());
    std::size_t lineNumber = 0;
    while (const std::optional<std::string_view> line = file.nextLine()) {
        if (!lines.take(*line, ++lineNumber, badLines)) break;
    }
    if (file.status() == TextFileStatus::Unreadable) return {FileLoadStatus::Unreadable};
    badLines.logRemainder();
    auto content = lines.loaded();
    return {FileLoadStatus::Loaded, std::move(content), file.readToEndAndHash()};
}

}  // namespace sedrin
