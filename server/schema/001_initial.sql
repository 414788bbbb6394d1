-- Players and everything lasting about them. Integers the client reads as
-- 32-bit ints are kept within that range by the code that writes them.
CREATE TABLE players (
    player_id INTEGER PRIMARY KEY AUTOINCREMENT,
    udid TEXT NOT NULL,
    facebook_id TEXT NOT NULL,
    name TEXT NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    quote TEXT NOT NULL DEFAULT '',
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL,
    sta INTEGER NOT NULL,
    max_sta INTEGER NOT NULL,
    sta_regen_start INTEGER NOT NULL,
    max_cost INTEGER NOT NULL,
    selected_hero INTEGER NOT NULL,
    secret_code INTEGER NOT NULL,
    next_item_uid INTEGER NOT NULL,
    gold INTEGER NOT NULL,
    gem INTEGER NOT NULL,
    friend_point INTEGER NOT NULL,
    fp_buff_a INTEGER NOT NULL DEFAULT 0,
    fp_buff_b INTEGER NOT NULL DEFAULT 0,
    fp_buff_c INTEGER NOT NULL DEFAULT 0,
    backpack_rows INTEGER NOT NULL,
    progress INTEGER NOT NULL,
    tutorial_state INTEGER NOT NULL,
    login_row INTEGER NOT NULL DEFAULT 0,
    total_login_days INTEGER NOT NULL DEFAULT 0,
    last_login_day INTEGER NOT NULL DEFAULT 0,
    has_init_gem_give_away INTEGER NOT NULL DEFAULT 0,
    is_fb_shared INTEGER NOT NULL DEFAULT 0,
    patch_cnt INTEGER NOT NULL DEFAULT 0,
    is_companion INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    last_seen INTEGER NOT NULL
);
-- Random players are the most recently seen ones.
CREATE INDEX players_by_last_seen ON players(last_seen);

CREATE TABLE hero_cards (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    hero_type INTEGER NOT NULL,
    level INTEGER NOT NULL,
    unlocked INTEGER NOT NULL,
    PRIMARY KEY (player_id, hero_type)
);

-- Owned devil and element cards; unique ids count per player.
CREATE TABLE owned_cards (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    item_uid INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    item_type INTEGER NOT NULL,
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL DEFAULT 0,
    selected_pos INTEGER NOT NULL DEFAULT -1,
    PRIMARY KEY (player_id, item_uid)
);

-- Cards the player has ever obtained (devil ids; element cards negated).
CREATE TABLE unlocked_items (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    item_id INTEGER NOT NULL,
    PRIMARY KEY (player_id, item_id)
);

CREATE TABLE friends (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    friend_id INTEGER NOT NULL REFERENCES players(player_id),
    since INTEGER NOT NULL,
    PRIMARY KEY (player_id, friend_id)
);

CREATE TABLE mail (
    msg_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    sender_pid INTEGER NOT NULL,
    m_type TEXT NOT NULL,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    value_json TEXT,
    version TEXT NOT NULL DEFAULT '1.4.0',
    claimed INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX mail_by_player ON mail(player_id, claimed);

CREATE TABLE dungeon_events (
    dungeon_key TEXT NOT NULL,
    start_date INTEGER NOT NULL,
    end_date INTEGER NOT NULL
);

-- kind: 'battle', 'luckyDraw' or 'upgrade'.
CREATE TABLE boosters (
    booster_id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    booster_type TEXT NOT NULL,
    level_key TEXT NOT NULL DEFAULT '',
    adjust_rate REAL NOT NULL,
    start_date INTEGER NOT NULL,
    end_date INTEGER NOT NULL
);

CREATE TABLE push_tokens (
    token TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);

-- Every answer with its gameLogId; successful answers keep their text so a
-- resent request gets the same answer instead of acting twice.
CREATE TABLE answer_log (
    game_log_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL,
    action_key TEXT NOT NULL,
    result TEXT NOT NULL,
    request_digest TEXT NOT NULL DEFAULT '',
    answer_text TEXT,
    created_at INTEGER NOT NULL
);
CREATE INDEX answer_log_repeat ON answer_log(request_digest, created_at);
