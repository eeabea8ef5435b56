-- Replies kept for the requests that changed a player's record, so that a
-- repeat is answered with the same reply and applied nothing; carrier
-- payments recorded per player and order (their receipt text is the same
-- for every order). The kept replies are a few kilobytes each: a rowid
-- table with a unique index, since rows that large split the pages of a
-- table clustered on its key at every insert.
CREATE TABLE applied_requests (
    player_id INTEGER NOT NULL REFERENCES players (id),
    request_id TEXT NOT NULL,
    command INTEGER NOT NULL,
    body_digest TEXT NOT NULL,
    reply TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE UNIQUE INDEX applied_requests_by_key ON applied_requests (player_id, request_id);
CREATE TABLE payment_orders (
    player_id INTEGER NOT NULL REFERENCES players (id),
    order_id TEXT NOT NULL,
    receipt_digest TEXT NOT NULL,
    goods_tag INTEGER NOT NULL,
    diamonds INTEGER NOT NULL,
    mode TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, order_id)
) WITHOUT ROWID;
