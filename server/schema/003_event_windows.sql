-- One row per event and opening: the calendar of the settings adds each
-- opening once, whichever server instance gets there first.
CREATE UNIQUE INDEX dungeon_event_window ON dungeon_events(dungeon_key, start_date);
CREATE UNIQUE INDEX booster_window ON boosters(kind, booster_type, level_key, start_date);
