#pragma once

// SignIn: the daily sign-in cycle, its day numbers and the login reply's "logins".

#include <json/json.h>

#include <cstdint>

#include "content/Content.h"
#include "storage/Records.h"

namespace gameserver {

// The daily sign-in: one day of the cycle per calendar day, in order; after
// the last day the cycle begins again. Days begin at the configured offset
// from UTC.
class SignIn {
public:
    static std::int64_t dayNumber(std::int64_t now, int offsetMinutes);
    static bool signedToday(const PlayerRecord& player, std::int64_t today);
    // How many days of the cycle show as signed.
    static int daysShown(const PlayerRecord& player, std::int64_t today, int cycleLength);
    // The "logins" dictionary of the login reply.
    static Json::Value logins(const PlayerRecord& player, const Content& content,
                              std::int64_t today);
};

}  // namespace gameserver
