#include "common/ViewTestFixture.h"
#include "data/DataManager.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "widgets/BaseScene.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using engine::Layer;
using engine::Node;
using engine::Point;

namespace {

// A scene whose pieces from elsewhere in the client are small test layers, so the scene's own rules
// (replacement, tags, flags) can be watched.
class TestScene : public BaseScene
{
public:
    static TestScene* make()
    {
        auto* s = new TestScene();
        s->init();
        s->autorelease();
        return s;
    }

    using BaseScene::replaceNotice;
    using BaseScene::setSceneFlags;

    bool canMakeIndicator = true;
    bool canMakeLoginWindow = true;
    std::vector<std::string> requests; // the busy indicator requests, as text
    std::vector<std::string> boxes; // native boxes: "type|title|content"
    int checks = 0;
    int reloads = 0;

protected:
    Layer* makeBusyIndicator(const BusyRequest& r) override
    {
        std::ostringstream text;
        text << (r.big ? "big" : "small") << " block=" << r.block << " seconds=" << r.seconds;
        if (r.placed) {
            text << " at " << r.point.x << "," << r.point.y;
        }
        requests.push_back(text.str());
        return canMakeIndicator ? named("busy") : nullptr;
    }
    Layer* makeLitterChat() override { return named("chat"); }
    void reloadLitterChat(Layer*) override { ++reloads; }
    Layer* makeLoginWindow() override { return canMakeLoginWindow ? named("login") : nullptr; }
    void showNativeMessageBox(const std::string& title, const std::string& content, MessageType type) override
    {
        boxes.push_back(std::to_string(type) + "|" + title + "|" + content);
    }
    void checkGradeAndMission() override { ++checks; }

private:
    static Layer* named(const std::string& name)
    {
        Layer* l = Layer::create();
        l->setName(name);
        return l;
    }
};

class BaseSceneTest : public ViewTestFixture
{
protected:
    TestScene* running()
    {
        TestScene* s = TestScene::make();
        startScene(s);
        return s;
    }
    static std::vector<Node*> withTag(Node* parent, int tag)
    {
        std::vector<Node*> out;
        for (Node* child : parent->children()) {
            if (child->getTag() == tag) {
                out.push_back(child);
            }
        }
        return out;
    }
};

// Sequences of busy indicator calls: at most one indicator is ever up, a new one replaces the old,
// loadEnd without one changes nothing, and an indicator that cannot be made leaves none.
TEST_F(BaseSceneTest, BusyIndicatorSequences)
{
    struct Case
    {
        const char*
            calls; // s: loadStart(block, 5), p: placed, b: big, f: a start that cannot be made, e: loadEnd
        size_t indicators;
        bool loading;
    };
    const Case cases[] = {
        { "s", 1, true },
        { "ss", 1, true },
        { "spb", 1, true },
        { "e", 0, false },
        { "se", 0, false },
        { "see", 0, false },
        { "sf", 0, false },
        { "fs", 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        TestScene* scene = running();
        Layer* last = nullptr;
        for (const char* op = c.calls; *op != '\0'; ++op) {
            scene->canMakeIndicator = *op != 'f';
            switch (*op) {
            case 's':
            case 'f':
                scene->loadStart(true, 5);
                break;
            case 'p':
                scene->loadStart(false, 10, Point(100, 200));
                break;
            case 'b':
                scene->loadStart();
                break;
            case 'e':
                scene->loadEnd();
                break;
            }
            if (scene->getLoadingLayer() != nullptr) {
                last = scene->getLoadingLayer();
            }
        }
        const std::vector<Node*> up = withTag(scene, BaseScene::kBusyIndicatorTag);
        ASSERT_EQ(up.size(), c.indicators);
        EXPECT_EQ(scene->getIsLoad(), c.loading);
        if (c.indicators == 1) {
            EXPECT_EQ(up[0], last) << "the newest indicator is the one up";
            EXPECT_EQ(up[0]->getZOrder(), BaseScene::kBusyIndicatorZ);
        }
    }
}

TEST_F(BaseSceneTest, BusyIndicatorFormsAndTheScenesExit)
{
    TestScene* scene = running();
    scene->retain(); // kept to be looked at after it has left
    scene->loadStart(true, 5);
    scene->loadStart(false, 10, Point(100, 200));
    scene->loadStart();
    EXPECT_EQ(scene->requests,
        (std::vector<std::string> {
            "small block=1 seconds=5", "small block=0 seconds=10 at 100,200", "big block=0 seconds=0" }));

    // Leaving the scene takes the indicator away.
    startScene(engine::Scene::create());
    EXPECT_EQ(scene->getLoadingLayer(), nullptr);
    EXPECT_FALSE(scene->getIsLoad());
    scene->release();
}

// The login window takes the notice slot (tag 2009, z order 200) from whatever notice is up, and the
// next notice takes it from the login window. Without a window to show, the notice that is up stays.
TEST_F(BaseSceneTest, LoginWindowReplacesTheNoticeAtTag2009)
{
    TestScene* scene = running();
    Node* notice = Node::create();
    scene->addChild(notice, BaseScene::kNoticeZ, BaseScene::kNoticeTag);

    scene->showLoginWindow();
    std::vector<Node*> slot = withTag(scene, BaseScene::kNoticeTag);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0]->getName(), "login");
    EXPECT_EQ(slot[0]->getZOrder(), BaseScene::kNoticeZ);
    EXPECT_FALSE(scene->hasChild(notice));

    Node* next = Node::create();
    scene->replaceNotice(next);
    slot = withTag(scene, BaseScene::kNoticeTag);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0], next);

    scene->canMakeLoginWindow = false;
    scene->showLoginWindow();
    slot = withTag(scene, BaseScene::kNoticeTag);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0], next);
}

TEST_F(BaseSceneTest, NativeBoxesShowTheirInterfaceTexts)
{
    DataManager* store = DataManager::GetInstance();
    for (const char* key : { "connecterrortip", "connecterrorcon", "newversiontip", "newversioncon",
             "connectionservertitle", "connectionserverfaild" }) {
        store->UiTexts.set(key, std::string("T:") + key);
    }
    store->ServerConfig.set("sm", "down for an hour");
    TestScene* scene = running();
    scene->showNetErrorMsg();
    scene->showGameUpdateMsg();
    scene->showServerUpdateMsg();
    scene->showConnectFailedMsg();
    EXPECT_EQ(scene->boxes,
        (std::vector<std::string> { "5|T:connecterrortip|T:connecterrorcon",
            "3|T:newversiontip|T:newversioncon", "4||down for an hour",
            "2|T:connectionservertitle|T:connectionserverfaild" }));
}

// Entering makes the corner chat overlay (z order 100) only when the scene shows chat and the store
// has the corner chat enabled; the checks run only when the scene asks for them.
TEST_F(BaseSceneTest, EnteringFollowsTheFlags)
{
    struct Case
    {
        bool showChat, storeEnabled, check;
        bool overlay;
    };
    const Case cases[] = {
        { true, true, true, true },
        { true, false, true, false },
        { false, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showChat << c.storeEnabled << c.check);
        DataManager::GetInstance()->cornerChatEnabled = c.storeEnabled;
        TestScene* scene = TestScene::make();
        SceneFlags flags;
        flags.showChat = c.showChat;
        flags.checkGradeAndMission = c.check;
        scene->setSceneFlags(flags);
        startScene(scene);
        Layer* overlay = scene->getLitterChatLayer();
        ASSERT_EQ(overlay != nullptr, c.overlay);
        EXPECT_EQ(scene->checks, c.check ? 1 : 0);
        scene->loadLitterChat();
        scene->showLitterChatLayer(false);
        if (overlay != nullptr) {
            EXPECT_EQ(overlay->getParent(), scene);
            EXPECT_EQ(overlay->getZOrder(), BaseScene::kCornerChatZ);
            EXPECT_FALSE(overlay->isVisible());
            EXPECT_EQ(scene->reloads, 1);
        } else {
            EXPECT_EQ(scene->reloads, 0);
        }
    }
    DataManager::GetInstance()->cornerChatEnabled = true;
}

TEST_F(BaseSceneTest, SceneTakesItsScaleFromTheStore)
{
    DataManager::GetInstance()->scaleX = 1.5f;
    DataManager::GetInstance()->scaleY = 0.75f;
    TestScene* scene = running();
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.75f);
    EXPECT_EQ(scene->getPosition(), Point(0, 0));
}

} // namespace
