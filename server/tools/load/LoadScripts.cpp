/*
 * Hands the load driver one body at a time and judges the reply to it: next() asks a LoadPlayer
 * for the body of the current step, and reply() passes the answer to the same player under that
 * same step, so the two calls must alternate.
 */
#include "load/LoadScripts.h"

namespace gameserver {

namespace {

using Step = LoadPlayer::Step;

// Each Result needs the task its player kept from the TutorialCard before it.
const Step kPreparation[] = {Step::Login, Step::TutorialCard, Step::Result, Step::TutorialCard,
                             Step::Result};

}  // namespace

std::string PreparationScript::next() {
    return players_[player_]->body(kPreparation[step_]);
}

bool PreparationScript::reply(int status, const std::string& body) {
    if (!players_[player_]->accept(kPreparation[step_], status, body)) {
        failed_ = true;
        return false;
    }
    // Only an accepted step moves on; after the fifth the next player starts again at Login.
    if (++step_ == std::size(kPreparation)) {
        step_ = 0;
        ++player_;
    }
    return true;
}

// Each round is the cycle, and a login at the end of every
// `loginEvery`-th round.
std::string CycleScript::next() {
    // The empty round_ makes the first call start round 1; with loginEvery 3, rounds 3 and 6 end
    // in a login. cycle_ must not be empty.
    if (at_ == round_.size()) {
        at_ = 0;
        ++rounds_;
        round_ = cycle_;
        if (loginEvery_ > 0 && rounds_ % loginEvery_ == 0) {
            round_.push_back(Step::Login);
        }
    }
    last_ = round_[at_++];
    return player_.body(last_);
}

bool CycleScript::reply(int status, const std::string& body) {
    return player_.accept(last_, status, body);
}

}  // namespace gameserver
