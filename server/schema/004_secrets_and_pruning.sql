-- Each player's secrets, as SHA-256 hashes only: the client shows its secret
-- with every request. A restore on another device adds one; the oldest go
-- past a few.
CREATE TABLE player_secrets (
    player_id INTEGER NOT NULL REFERENCES players(player_id),
    secret_hash TEXT NOT NULL,
    issued_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, secret_hash)
);

-- A resend is told by its digest (player, envelope time stamp, inner text);
-- only answers that may be resent carry one, and rows live as long as a
-- resend can come, so the old indexes over every row go. A player's next
-- request drops the texts kept for its earlier ones.
DROP INDEX answer_log_by_player;
DROP INDEX answer_log_repeat;
CREATE INDEX answer_log_repeat ON answer_log(request_digest) WHERE request_digest <> '';
-- The texts themselves stand apart, so the log's own rows stay small and
-- the space of a dropped text is used again.
CREATE TABLE kept_answers (
    game_log_id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    answer_text TEXT NOT NULL
);
CREATE INDEX kept_answers_by_player ON kept_answers(player_id);
UPDATE answer_log SET answer_text = NULL;

-- A closed battle keeps what it paid instead of its answer text: a result
-- sent again is answered from these (a resend from the answer log). A
-- battle share pays only for a won battle.
ALTER TABLE battles ADD COLUMN result INTEGER NOT NULL DEFAULT 0;
ALTER TABLE battles ADD COLUMN earned_gold INTEGER NOT NULL DEFAULT 0;
ALTER TABLE battles ADD COLUMN earned_exp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE battles ADD COLUMN first_clear INTEGER NOT NULL DEFAULT 0;
ALTER TABLE battles ADD COLUMN all_clear INTEGER NOT NULL DEFAULT 0;
ALTER TABLE battles ADD COLUMN closed_at INTEGER;
-- The devils of a battle still open stand apart and go when it closes, so
-- a closed battle's row stays small and their space is used again.
CREATE TABLE battle_devils (
    battle_id INTEGER PRIMARY KEY,
    devils_json TEXT NOT NULL
);
INSERT INTO battle_devils (battle_id, devils_json) SELECT battle_id, devils_json FROM battles WHERE state = 'open';
-- Battles closed before: their answers are not needed any more. A won one is
-- told by its answer's earned gold.
UPDATE battles SET result = 1 WHERE state = 'closed' AND instr(answer_text, '"curEarnedGold"') > 0;
UPDATE battles SET answer_text = NULL, devils_json = '';
