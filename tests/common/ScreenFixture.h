#pragma once

// A screen under test, driven as a player would: the game's own package (its real layouts), fresh
// session and building stores, every request recorded, answers encoded and handed to the real
// dispatcher, and the interface texts a test names reading as their keys. The log is on again after
// every test, whether or not the test quieted it.
//
//     class HallFixture : public ScreenFixture { ... };
//     textsAsKeys({ "roomquithead", "roomquitback" });
//     deliver(193, wire::WireEncoder().byte(0).i32(77) ...);
//     EXPECT_EQ(requests.last(192).read().byte(), 2);

#include "common/RecordingSink.h"
#include "common/ViewTestFixture.h"
#include "common/WireEncoder.h"

#include <string>
#include <vector>

class ScreenFixture : public ViewTestFixture
{
protected:
    Setup setup() const override { return packageSetup(); }
    void SetUp() override;
    void TearDown() override;

    // Each of these interface texts reads as its own key.
    static void textsAsKeys(const std::vector<std::string>& keys);
    // Parses a body as the answer with this id and hands it to the dispatcher.
    static void deliver(int id, const wire::WireEncoder& body);

    // The first node of a kind in the running scene (or under root).
    template <typename T>
    T* findKind(engine::Node* root = nullptr) const
    {
        return dynamic_cast<T*>(findNode([](const engine::Node* n) { return dynamic_cast<const T*>(n) != nullptr; }, root));
    }
    // The text notice on the current view, or "".
    static std::string noticeText();

    RecordingSink requests;
};
