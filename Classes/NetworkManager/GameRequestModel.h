#pragma once

#include "NetworkManager/GameRequestManagerDelegate.h"
#include "orv/base/Ref.h"

namespace orv {
class Array;
}

// The queue of requests a loading screen runs, first pushed first popped.
// Invariant: the queue holds the request types as decimal string objects,
// the most recently pushed at the front and the next to run at the back.
class GameRequestModel : public orv::Ref {
public:
    // Returns an autoreleased empty queue.
    static GameRequestModel* createGameRequestModel();
    ~GameRequestModel() override;

    virtual bool init();

    // Inserts `type` at the front.
    void push(_RequestServerType type);
    // Removes the type at the back and returns it; RequestType_None (and an
    // assertion failure) when the queue is empty.
    _RequestServerType pop();
    bool isEnd() const;
    int count() const;

protected:
    GameRequestModel() = default;

private:
    orv::Array* types_ = nullptr;
};
