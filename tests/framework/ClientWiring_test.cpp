// The client's wiring: the launch leaves no seam empty, every seam holds its default afterwards, and
// the test wiring's reset puts each default back over a fake.
#include "common/TestWiring.h"
#include "common/ViewTestFixture.h"
#include "framework/ClientWiring.h"
#include "framework/GameApp.h"
#include "framework/ViewManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ClientWiringTest : public ViewTestFixture
{
protected:
    Setup setup() const override { return packageSetup(); }
    // The names of the seams that are empty, or that do (or do not) hold their default.
    static std::vector<std::string> seamsWhere(bool (*test)(const ClientWiring::Seam&))
    {
        std::vector<std::string> names;
        for (const ClientWiring::Seam& seam : ClientWiring::seams()) {
            if (test(seam)) {
                names.push_back(seam.name);
            }
        }
        return names;
    }
    static std::vector<std::string> empty()
    {
        return seamsWhere([](const ClientWiring::Seam& s) { return !s.isSet(); });
    }
    static std::vector<std::string> notDefault()
    {
        return seamsWhere([](const ClientWiring::Seam& s) { return !s.isDefault(); });
    }
    static std::vector<std::string> atDefault()
    {
        return seamsWhere([](const ClientWiring::Seam& s) { return s.isDefault(); });
    }

    TestWiring wiring;
};

using Names = std::vector<std::string>;

TEST_F(ClientWiringTest, LaunchInstallsEverySeamAndTheResetRestoresEachOverAFake)
{
    ASSERT_FALSE(ClientWiring::seams().empty());

    // Fakes everywhere: none of them is taken for a default.
    wiring.installFakes();
    EXPECT_EQ(empty(), Names {});
    EXPECT_EQ(atDefault(), Names {});

    // The launch puts every default in, the host's bridge included.
    ClientWiring::setHostBridge(&wiring.bridge());
    wiring.installFakes();
    GameApp app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(views().getCurrentViewType(), 1000);
    EXPECT_EQ(empty(), Names {});
    EXPECT_EQ(notDefault(), Names {});

    // The reset restores each over the fakes; the tests' host has no bridge.
    wiring.installFakes();
    TestWiring::reset();
    EXPECT_EQ(notDefault(), Names {});
    EXPECT_EQ(empty(), Names { "platform bridge" });
}

} // namespace
