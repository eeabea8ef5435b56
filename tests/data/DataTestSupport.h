#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Ref.h"
#include "orv/base/String.h"

// Drains the autorelease pool after each test and checks that every object the
// test made is gone again.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        orv::AutoreleasePool::getInstance()->clear();
        baseline_ = orv::Ref::liveObjectCount();
    }
    void TearDown() override {
        orv::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
    }

private:
    long baseline_ = 0;
};

// The texts of an array of string objects; "<not a string>" for anything else.
inline std::vector<std::string> textsOf(const orv::Array* array) {
    std::vector<std::string> texts;
    if (!array)
        return texts;
    for (const orv::Ref* object : *array) {
        auto* text = dynamic_cast<const orv::String*>(object);
        texts.push_back(text ? text->getString() : "<not a string>");
    }
    return texts;
}

inline orv::String* str(const std::string& text) {
    return orv::String::create(text);
}
