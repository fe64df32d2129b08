// The factory table holds exactly the message ids the server answers with. This check has a test
// program of its own: the connection manager's tests register probe factories into the same
// process-wide table, which would show here as extra ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "common/MessageCases.h"
#include "net/ConnManager.h"

namespace {

// Every message id the server answers with and the client reads.
const std::set<int> kResponseIds = {
    0,   1,   2,   3,   4,   7,   8,   9,   13,  21,  48,  49,  50,  51,  52,  53,  54,  55,  56,
    57,  58,  59,  60,  61,  73,  80,  82,  96,  97,  99,  100, 101, 107, 117, 118, 120, 121, 122,
    128, 129, 130, 133, 135, 136, 144, 145, 146, 147, 148, 149, 152, 154, 155, 156, 160, 161, 162,
    164, 176, 178, 193, 194, 195, 196, 197, 198, 199, 201, 202, 206, 207, 208, 209, 210, 211, 212,
    213, 224, 225, 226, 229, 231, 232, 233, 240, 256, 257, 266, 273, 405, 454,
};

TEST(FactoryTable, HoldsExactlyTheAnsweredIds)
{
    ASSERT_EQ(kResponseIds.size(), 91u);
    ConnManager::GetInstance();
    std::set<int> registered;
    // A frame's message id is an i16; every value it can take is asked for.
    for (int id = std::numeric_limits<int16_t>::min(); id <= std::numeric_limits<int16_t>::max(); ++id) {
        msgtest::ResponsePtr response(ConnManager::GetClassByType(id));
        if (response) {
            registered.insert(id);
        }
    }
    std::string missing;
    for (int id : kResponseIds) {
        if (registered.count(id) == 0) {
            missing += " " + std::to_string(id);
        }
    }
    std::string extra;
    for (int id : registered) {
        if (kResponseIds.count(id) == 0) {
            extra += " " + std::to_string(id);
        }
    }
    EXPECT_TRUE(missing.empty()) << "no factory for:" << missing;
    EXPECT_TRUE(extra.empty()) << "unexpected factories for:" << extra;
}

} // namespace
