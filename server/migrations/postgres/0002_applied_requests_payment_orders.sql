-- Replies kept for the requests that changed a player's record, so that a
-- repeat is answered with the same reply and applied nothing; carrier
-- payments recorded per player and order (their receipt text is the same
-- for every order). The kept replies are keyed by request id first: the
-- ids are random, so transactions of different players look up and insert
-- on different index pages, which SERIALIZABLE transactions would otherwise
-- take for a conflict.
CREATE TABLE applied_requests (
    player_id BIGINT NOT NULL REFERENCES players (id),
    request_id TEXT NOT NULL,
    command BIGINT NOT NULL,
    body_digest TEXT NOT NULL,
    reply TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (request_id, player_id)
);
CREATE TABLE payment_orders (
    player_id BIGINT NOT NULL REFERENCES players (id),
    order_id TEXT NOT NULL,
    receipt_digest TEXT NOT NULL,
    goods_tag BIGINT NOT NULL,
    diamonds BIGINT NOT NULL,
    mode TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, order_id)
);
