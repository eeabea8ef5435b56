#pragma once

namespace orv {
class Dictionary;
}

// What the game server answers, for playing and measuring without one.
// Invariant: the text is what the server sends (every scalar a string), so
// it goes through the game's own reply handling.

// The card-data reply of a 120-second level: its ids and rewards, 41 stock
// cards, the seven bundles' coins and treasures (the third is the mission
// treasure) and a 300-coin win bonus.
const char* cardDataReplyText();
// The same, parsed as the game parses every reply. Returns an autoreleased
// object.
orv::Dictionary* cardDataReply();
