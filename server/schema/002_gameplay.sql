-- Battles: the devils rolled at the start, the partner, and once closed the
-- stored result answer (a resent result gets it again). A player has at
-- most one open battle; a new start abandons the previous one.
CREATE TABLE battles (
    battle_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    kind TEXT NOT NULL,               -- 'level', 'tutorial' or 'dungeon'
    level_key TEXT NOT NULL,
    friend_id INTEGER NOT NULL,       -- -1: no partner
    devils_json TEXT NOT NULL,        -- [{devilId, level, rewardSet, rewardSetIndex, treasure}]
    has_treasure INTEGER NOT NULL,
    state TEXT NOT NULL,              -- 'open', 'closed' or 'abandoned'
    answer_text TEXT,
    started_at INTEGER NOT NULL
);
CREATE INDEX battles_by_player ON battles(player_id, state);

-- Dungeon difficulties a player has cleared (for the all-clear).
CREATE TABLE dungeon_clears (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    dungeon_key TEXT NOT NULL,
    PRIMARY KEY (player_id, dungeon_key)
);

-- The random players last offered to a player as battle partners.
CREATE TABLE partner_offers (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    partner_id INTEGER NOT NULL,
    rank INTEGER NOT NULL,            -- the order they were listed in
    PRIMARY KEY (player_id, partner_id)
);

-- One open card draw per player and draw key: its 16 offers in order.
CREATE TABLE open_draws (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    draw_key TEXT NOT NULL,
    offers_json TEXT NOT NULL,        -- [{itemType, itemId, itemLv}] × 16
    next_index INTEGER NOT NULL,      -- offers picked so far
    free_picks INTEGER NOT NULL,      -- picks left without a charge
    PRIMARY KEY (player_id, draw_key)
);

-- A repeat is answered only while it is the player's latest answer.
CREATE INDEX answer_log_by_player ON answer_log(player_id, game_log_id);
