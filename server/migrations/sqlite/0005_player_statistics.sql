-- Player statistics: games played and won, the best combo and the longest
-- win streak overall (the best score overall is max_score), and the same
-- figures per level in one row per player and level.
ALTER TABLE players ADD COLUMN games_played INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN games_won INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN best_combo INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN best_win_streak INTEGER NOT NULL DEFAULT 0;
CREATE TABLE level_statistics (
    player_id INTEGER NOT NULL REFERENCES players (id),
    level INTEGER NOT NULL,
    played INTEGER NOT NULL,
    won INTEGER NOT NULL,
    best_score INTEGER NOT NULL,
    best_combo INTEGER NOT NULL,
    PRIMARY KEY (player_id, level)
) WITHOUT ROWID;
