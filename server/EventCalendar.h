#pragma once

#include "ServerSettings.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace gildmarch::server {

class Database;

// The dungeon events and boosters of the settings, which open again every
// period: each opening goes into the event tables (once, whichever instance
// adds it), where the login lists and the battle rules find it beside the
// rows an operator adds by hand.
class EventCalendar {
public:
    explicit EventCalendar(const ServerSettings& settings) : _settings(settings) {}

    // Adds the opening under way at `now` of every timed event and booster.
    void schedule(Database& db, int64_t now) const;

    // The opening of a timed entry under way at `now` (start, end), or none
    // between openings. Periods count from the epoch.
    static std::optional<std::pair<int64_t, int64_t>> openingAt(int64_t periodSeconds, int64_t openSeconds,
                                                                 int64_t now);

private:
    const ServerSettings& _settings;
};

}  // namespace gildmarch::server
