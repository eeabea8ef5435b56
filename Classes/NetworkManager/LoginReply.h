#pragma once

namespace orv {
class Dictionary;
}

// Fills the records from a login reply: the user record (marked logged in),
// the map data with the player's current chapter, the goods catalogue and
// the sign-in data. The loading screen, the record tests and the records
// benchmark all log in this way.
// Returns false, and changes nothing, when the reply carries no user data.
bool applyLoginReplyToRecords(orv::Dictionary* reply);
