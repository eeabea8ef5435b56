-- The extra prop bought during the open game (-1: none), so that the game's
-- result does not charge it again.
ALTER TABLE tasks ADD COLUMN extra_prop_paid INTEGER NOT NULL DEFAULT -1;
