-- The first schema: players and their items, map progress, tasks, the
-- purchase and payment ledgers, friends and the devices' usage reports.
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    token_digest TEXT UNIQUE,
    account TEXT NOT NULL UNIQUE,
    nickname TEXT NOT NULL DEFAULT '',
    promote_code TEXT NOT NULL UNIQUE,
    coins INTEGER NOT NULL,
    diamonds INTEGER NOT NULL,
    energy INTEGER NOT NULL,
    energy_anchor INTEGER NOT NULL,
    extra_energy INTEGER NOT NULL,
    skill_ready_at INTEGER NOT NULL,
    current_level INTEGER NOT NULL,
    max_level INTEGER NOT NULL,
    current_chapter INTEGER NOT NULL,
    max_chapter INTEGER NOT NULL,
    max_score INTEGER NOT NULL,
    win_streak INTEGER NOT NULL,
    last_used_props INTEGER NOT NULL,
    sign_count INTEGER NOT NULL,
    last_sign_day INTEGER NOT NULL,
    rank_place INTEGER NOT NULL,
    rank_change INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX players_by_coins ON players (coins DESC, id);
CREATE TABLE player_items (
    player_id INTEGER NOT NULL REFERENCES players (id),
    kind INTEGER NOT NULL,
    tag INTEGER NOT NULL,
    level INTEGER NOT NULL,
    PRIMARY KEY (player_id, kind, tag)
) WITHOUT ROWID;
CREATE TABLE treasure_progress (
    player_id INTEGER NOT NULL REFERENCES players (id),
    level INTEGER NOT NULL,
    treasure_tag INTEGER NOT NULL,
    collected INTEGER NOT NULL,
    stars INTEGER NOT NULL,
    best_score INTEGER NOT NULL,
    PRIMARY KEY (player_id, level, treasure_tag)
) WITHOUT ROWID;
CREATE TABLE collected_treasures (
    player_id INTEGER NOT NULL REFERENCES players (id),
    treasure_tag INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (player_id, treasure_tag)
) WITHOUT ROWID;
CREATE TABLE tasks (
    player_id INTEGER PRIMARY KEY REFERENCES players (id),
    task_id INTEGER NOT NULL,
    transaction_id TEXT NOT NULL,
    level INTEGER NOT NULL,
    treasure_tag INTEGER NOT NULL,
    cards_id INTEGER NOT NULL,
    issued_at INTEGER NOT NULL,
    used INTEGER NOT NULL
);
CREATE TABLE counters (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL
) WITHOUT ROWID;
INSERT INTO counters (name, value) VALUES ('task_id', 0);
CREATE TABLE purchases (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id),
    goods_tag INTEGER NOT NULL,
    count INTEGER NOT NULL,
    currency TEXT NOT NULL,
    cost INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX purchases_by_player ON purchases (player_id, created_at);
CREATE TABLE payments (
    receipt_digest TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players (id),
    goods_tag INTEGER NOT NULL,
    diamonds INTEGER NOT NULL,
    mode TEXT NOT NULL,
    created_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE friend_requests (
    id INTEGER PRIMARY KEY,
    from_player INTEGER NOT NULL REFERENCES players (id),
    to_player INTEGER NOT NULL REFERENCES players (id),
    state INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX friend_requests_to ON friend_requests (to_player, state);
CREATE INDEX friend_requests_between ON friend_requests (from_player, to_player, state);
CREATE TABLE friends (
    player_id INTEGER NOT NULL REFERENCES players (id),
    friend_id INTEGER NOT NULL REFERENCES players (id),
    since INTEGER NOT NULL,
    PRIMARY KEY (player_id, friend_id)
) WITHOUT ROWID;
CREATE TABLE usage_events (
    device_id TEXT NOT NULL,
    code INTEGER NOT NULL,
    count INTEGER NOT NULL,
    first_at INTEGER NOT NULL,
    last_at INTEGER NOT NULL,
    PRIMARY KEY (device_id, code)
) WITHOUT ROWID;
CREATE TABLE offline_logins (
    device_id TEXT PRIMARY KEY,
    logins INTEGER NOT NULL,
    reports INTEGER NOT NULL,
    last_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE skipped_videos (
    device_id TEXT PRIMARY KEY,
    videos INTEGER NOT NULL,
    total_seconds REAL NOT NULL,
    last_at INTEGER NOT NULL
) WITHOUT ROWID;
