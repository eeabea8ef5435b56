#pragma once

class Card;

// What a card tells the bundle that owns it. Every operation is optional and
// does nothing by default.
class CardDelegate {
public:
    virtual ~CardDelegate() = default;
    // A card's tornado move (a genie skill swapping two cards) has ended.
    virtual void cardEndTornadoAction(Card* card) { static_cast<void>(card); }
};
