#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "engine/ServicesTestFolder.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"

// Every records test runs with a fresh writable folder, the game's shipped
// resources on the search path, fresh singletons and deterministic random
// sources. It fails when it leaks objects or when an assertion fires that
// the test did not announce with expectAssertion().
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A server reply from tests/records/fixtures, converted as the game
    // converts every reply: every scalar a string object.
    orv::Dictionary* loadFixture(const std::string& name);

    // What the loading screen does with a login reply: the user record, the
    // map data with the current chapter, the catalogue and the sign-in data.
    void applyLoginReply(orv::Dictionary* reply);
    // What the game loading screen does with a card-data reply for the game
    // record's level and treasure.
    void applyCardDataReply(orv::Dictionary* reply);

    // The next assertion failure must carry `message`.
    void expectAssertion(const std::string& message) { expected_.push_back(message); }

    ServicesTestFolder folder;

private:
    long baseline_ = 0;
    std::vector<std::string> expected_;
    std::vector<std::string> fired_;
};
