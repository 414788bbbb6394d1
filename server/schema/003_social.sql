-- Friends, mail, invitations, the social network and the community service.
-- A player's network id stays in players.facebook_id ('0' when none); it is
-- written only after the social network named it.
-- A database kept from a build that made this index earlier already has it.
CREATE INDEX IF NOT EXISTS players_by_facebook_id ON players(facebook_id);

-- Each player's own invitation code, and who invited the player.
CREATE TABLE invitations (
    player_id INTEGER PRIMARY KEY REFERENCES players(player_id),
    code TEXT NOT NULL UNIQUE,
    invited_count INTEGER NOT NULL DEFAULT 0,
    invited_by TEXT NOT NULL DEFAULT ''
);

-- Network ids the social network named for a peer's per-app ids, so a
-- registration from the same peer may take one soon after.
CREATE TABLE social_verifications (
    peer TEXT NOT NULL,
    network_id TEXT NOT NULL,
    verified_at INTEGER NOT NULL,
    PRIMARY KEY (peer, network_id)
);

-- Community accounts bound to players, one to one.
CREATE TABLE community_links (
    community_uid TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL UNIQUE REFERENCES players(player_id)
);

CREATE TABLE community_scores (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    community_uid TEXT NOT NULL,
    board TEXT NOT NULL,
    score TEXT NOT NULL,
    logged_at INTEGER NOT NULL
);

-- Shares already paid: kind 'level' with the level, 'battle' with the battle id.
CREATE TABLE shares (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    kind TEXT NOT NULL,
    ref INTEGER NOT NULL,
    PRIMARY KEY (player_id, kind, ref)
);

-- Text mails go out with one login answer; delivered marks that it went.
ALTER TABLE mail ADD COLUMN delivered INTEGER NOT NULL DEFAULT 0;
