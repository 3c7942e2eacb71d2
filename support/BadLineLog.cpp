#include "support/BadLineLog.h"

#include <string>

namespace sedrin {

void BadLineLog::logRemainder() const {
    if (count_ <= badLineMessageLimit) return;
    logMessage("cannot parse " + std::to_string(count_ - badLineMessageLimit) + " more lines");
}

}  // namespace sedrin
