-- Replies kept for the requests that changed a player's record, so that a
-- repeat is answered with the same reply and applied nothing; carrier
-- payments recorded per player and order (their receipt text is the same
-- for every order).
CREATE TABLE applied_requests (
    player_id BIGINT NOT NULL REFERENCES players (id),
    request_id TEXT NOT NULL,
    command BIGINT NOT NULL,
    body_digest TEXT NOT NULL,
    reply TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, request_id)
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
