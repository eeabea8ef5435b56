-- Player statistics: games played and won, the best combo and the longest
-- win streak overall (the best score overall is max_score), and the same
-- figures per level in one row per player and level.
ALTER TABLE players ADD COLUMN games_played BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN games_won BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN best_combo BIGINT NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN best_win_streak BIGINT NOT NULL DEFAULT 0;
CREATE TABLE level_statistics (
    player_id BIGINT NOT NULL REFERENCES players (id),
    level BIGINT NOT NULL,
    played BIGINT NOT NULL,
    won BIGINT NOT NULL,
    best_score BIGINT NOT NULL,
    best_combo BIGINT NOT NULL,
    PRIMARY KEY (player_id, level)
);
