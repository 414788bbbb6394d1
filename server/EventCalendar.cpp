/*
 * Turns the repeating entries of the settings into dated rows: openingAt works out the window
 * around `now` by arithmetic alone, and schedule inserts a row for every entry whose window is
 * open.
 */
#include "EventCalendar.h"

#include "Database.h"
#include "Statement.h"

namespace gildmarch::server {

std::optional<std::pair<int64_t, int64_t>> EventCalendar::openingAt(int64_t period, int64_t open, int64_t now) {
    if (period <= 0 || open <= 0) return std::nullopt;
    // The remainder takes the sign of `now` in C++, so the second modulo brings it into 0 to
    // period - 1. With period 100, open 60 and now 250, into is 50 and the opening is 200 to 260;
    // with open 40 there is none.
    const int64_t into = ((now % period) + period) % period;
    const int64_t start = now - into;
    if (into >= open) return std::nullopt;
    return std::make_pair(start, start + open);
}

void EventCalendar::schedule(Database& db, int64_t now) const {
    for (const TimedDungeon& event : _settings.dungeonEvents) {
        auto opening = openingAt(event.periodSeconds, event.openSeconds, now);
        if (!opening) continue;
        // The start comes from the period and not from `now`, so calls at 210 and 250 offer the
        // same row and the later one can be ignored.
        db.prepare("INSERT OR IGNORE INTO dungeon_events (dungeon_key, start_date, end_date) VALUES (?, ?, ?)")
            .bindAll(event.dungeonKey, opening->first, opening->second)
            .run();
    }
    for (const TimedBooster& booster : _settings.boosters) {
        auto opening = openingAt(booster.periodSeconds, booster.openSeconds, now);
        if (!opening) continue;
        db.prepare(
              "INSERT OR IGNORE INTO boosters (kind, booster_type, level_key, adjust_rate, start_date, end_date) "
              "VALUES (?, ?, ?, ?, ?, ?)")
            .bindAll(booster.kind, booster.boosterType, booster.levelKey, booster.adjustRate, opening->first,
                     opening->second)
            .run();
    }
}

}  // namespace gildmarch::server
