-- The reply given to a player's last level result, one row per player
-- keyed by the player: each result replaces it in place (a row of about the
-- same size and no index of its own) instead of adding a row per result to
-- applied_requests. A repeat of that result is answered from it.
CREATE TABLE result_replies (
    player_id INTEGER PRIMARY KEY REFERENCES players (id),
    transaction_id TEXT NOT NULL,
    reply_digest TEXT NOT NULL,
    reply TEXT NOT NULL
);
