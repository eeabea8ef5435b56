#pragma once

namespace orv {
class Dictionary;
}

// Fills the current game record from a card-data reply: the level's ids,
// rewards, time, monster, flop, bundles, scenery and win bonus, after the
// card factory has dealt the record's level and treasure. The loading screen,
// the desktop's local game and the table tests all deal a level this way.
// Returns false, and changes nothing, when the reply lacks a part the game
// needs (the tasks, their level items or seven bundle dictionaries).
bool applyCardDataReplyToGameRecord(orv::Dictionary* reply);
