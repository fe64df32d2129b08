/*
 * Brings the engine's process-wide services to a known state around a test, and turns test calls
 * into engine input and readable text. SetUp resets the services, then installs in-memory or
 * recording fakes; TearDown resets again and hands back the real clock. The engine lives in shared
 * singletons, so the fixture mostly forwards to them and keeps non-owning pointers to the fakes it
 * installed. Time moves when a test steps frames, and HTTP answers arrive between those steps.
 * Touch helpers return a report built right after the event, while the find and dump helpers read
 * the node tree and service state.
 */
#include "EngineTestFixture.h"

#include "PictureProbes.h"
#include "TestWiring.h"
#include "engine/Accelerometer.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/RandomSource.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ScriptedWebTransport.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"
#include "engine/WallClock.h"
#include "engine/WebClient.h"
#include "engine/XmlSaxReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

using namespace engine;

namespace {

// Stands in for the game's application object so that language and DPI can be set without the
// game's own start-up code.
class TestApplication : public Application
{
public:
    // Reports success without creating a scene, so a test has to start its own.
    bool launch() override { return true; }
};

// The %g format keeps six significant digits and drops trailing zeros, so dumps stay short and
// stable: 960.0 gives "960", 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
std::string fmt(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string fmt(const Point& p)
{
    return "(" + fmt(p.x) + "," + fmt(p.y) + ")";
}

} // namespace

// Compares by pointer identity; a null handler is not found unless the list itself holds a null.
bool EngineTestFixture::TouchReport::claimedBy(const TouchHandler* handler) const
{
    return std::find(claimers.begin(), claimers.end(), handler) != claimers.end();
}

// Constructor and destructor are defined here because the header only forward-declares
// Application, and destroying the unique_ptr to it needs the complete type.
EngineTestFixture::EngineTestFixture() = default;

EngineTestFixture::~EngineTestFixture() = default;

// The order matters. Scenes end first, while the dispatcher, scheduler and action manager still
// hold what the nodes registered there; clearing those services earlier would make leaving nodes
// unregister from emptied ones.
void EngineTestFixture::resetEngine()
{
    Director::shared().endScenes();
    AutoreleasePool::shared().drain();
    TouchDispatcher::shared().reset();
    Accelerometer::shared().reset();
    ActionManager::shared().reset();
    Scheduler::shared().reset();
    NotificationCenter::shared().reset();
    resetPictureServices();
    // A second drain, for objects autoreleased while the services were being reset, before the
    // director itself is reset.
    AutoreleasePool::shared().drain();
    Director::shared().reset();
    XmlSaxReader::setTextSplitting(XmlSaxReader::TextSplitting());
    RandomSource::shared().clearScript();
}

void EngineTestFixture::SetUp()
{
    resetEngine();
    // Asked for here and not in the constructor, where a virtual call would not reach the derived
    // fixture's override.
    const Setup s = setup();
    m_app = std::make_unique<TestApplication>();
    m_app->setLanguageCode(s.languageCode);
    m_app->setDpi(s.dpi);
    Director::shared().setDesignResolution(s.designSize.width, s.designSize.height);
    Director::shared().createView(s.frameSize.width, s.frameSize.height);
    m_writable = std::make_unique<TempFolder>();
    FileAccess::shared().setPackageRoot(s.packageRoot);
    FileAccess::shared().setWritableFolder(m_writable->path());
    auto defaults = std::make_unique<MemoryUserDefaults>();
    // The raw pointer is taken before the move, which leaves the unique_ptr null. The shared slot
    // owns the store from then on; the same pattern serves the transport and the sound system
    // below.
    m_defaults = defaults.get();
    UserDefaults::setShared(std::move(defaults));
    auto http = std::make_unique<ScriptedWebTransport>();
    m_http = http.get();
    WebClient::shared().setTransport(std::move(http));
    // Makes the between-steps phase of step() hand over finished HTTP answers, so a test needs
    // deliverHttp() only when it wants them without running a frame.
    Director::shared().addBetweenStepsPump([] { WebClient::shared().deliverCompletions(); });
    auto sound = std::make_unique<RecordingSoundSystem>();
    m_sound = sound.get();
    SoundSystem::setShared(std::move(sound));
    WallClock::shared().setUtcOffset(0);
    WallClock::shared().setFixed(s.wallClock);
    m_posts = std::make_shared<std::vector<Post>>();
    // The recorder sits in a process-wide service, so it holds the list weakly: a post made after
    // the fixture is gone finds no list and is ignored instead of writing to freed memory.
    std::weak_ptr<std::vector<Post>> posts = m_posts;
    NotificationCenter::shared().setPostRecorder([posts](const std::string& name, Ref* object) {
        if (auto list = posts.lock()) {
            // Keeps the object as an integer, not as a reference, so recording does not extend its
            // lifetime.
            list->push_back(Post { name, intFromObject(object) });
        }
    });
    TestWiring::reset();
}

void EngineTestFixture::TearDown()
{
    // Runs before the fakes are taken away, so code triggered by ending scenes still meets the
    // scripted transport and the fixed clock.
    resetEngine();
    TestWiring::reset();
    NotificationCenter::shared().setPostRecorder(nullptr);
    WebClient::shared().shutdown();
    WallClock::shared().useSystemTime();
    WallClock::shared().clearUtcOffset();
    // The application goes last, after the engine work above that may still refer to it.
    m_app.reset();
}

// ---------------------------------------------------------------- seams and fakes

void EngineTestFixture::scriptRandom(std::vector<uint32_t> values)
{
    RandomSource::shared().setScript(std::move(values));
}

void EngineTestFixture::seedRandom(uint32_t seed)
{
    // A script takes precedence over the generator, so it is dropped before seeding; otherwise
    // draws would go on repeating the scripted values.
    RandomSource::shared().clearScript();
    RandomSource::shared().seed(seed);
}

void EngineTestFixture::setWallClock(int64_t secondsSinceEpoch, int hundredths)
{
    WallClock::shared().setFixed(secondsSinceEpoch, hundredths);
}

void EngineTestFixture::advanceWallClock(double seconds)
{
    WallClock::shared().advance(seconds);
}

void EngineTestFixture::splitXmlText(bool atEntityReferences, size_t maxPiece)
{
    XmlSaxReader::TextSplitting splitting;
    splitting.atEntityReferences = atEntityReferences;
    splitting.maxPieceLength = maxPiece;
    // The setting is process-wide and lasts until resetEngine() puts the default back, so it also
    // affects XML parsed later in the same test.
    XmlSaxReader::setTextSplitting(splitting);
}

ScriptedWebTransport& EngineTestFixture::http() const
{
    return *m_http;
}

int EngineTestFixture::deliverHttp()
{
    return WebClient::shared().deliverCompletions();
}

RecordingSoundSystem& EngineTestFixture::sound() const
{
    return *m_sound;
}

std::string EngineTestFixture::dumpObservers(const std::string& name) const
{
    std::ostringstream o;
    // An observer need not be a node; those that are not show as "object", and the id tells apart
    // several observers of one kind.
    for (Ref* target : NotificationCenter::shared().observersOf(name)) {
        const Node* node = dynamic_cast<const Node*>(target);
        o << (node ? node->kindName() : "object") << "#" << target->objectId() << "\n";
    }
    return o.str();
}

// ---------------------------------------------------------------- clock

void EngineTestFixture::step()
{
    Director::shared().step();
    // Runs the pumps added in SetUp, so an HTTP answer given before this call reaches its handler
    // after the frame, not during it.
    Director::shared().runBetweenSteps();
}

void EngineTestFixture::runFrames(int frames)
{
    Director::shared().runFrames(frames);
}

void EngineTestFixture::runSeconds(double seconds)
{
    Director::shared().runSeconds(seconds);
}

void EngineTestFixture::drainPool()
{
    AutoreleasePool::shared().drain();
}

double EngineTestFixture::frameInterval() const
{
    return Director::shared().animationInterval();
}

// ---------------------------------------------------------------- scenes

Scene* EngineTestFixture::startScene(Scene* scene)
{
    Director::shared().runWithScene(scene);
    step();
    // Returns the director's scene and not the argument, so a scene that replaced itself during
    // that first step shows up here.
    return Director::shared().runningScene();
}

Scene* EngineTestFixture::startSceneWith(Node* node)
{
    Scene* scene = Scene::create();
    scene->addChild(node);
    return startScene(scene);
}

Scene* EngineTestFixture::runningScene() const
{
    return Director::shared().runningScene();
}

// ---------------------------------------------------------------- touches

EngineTestFixture::TouchReport EngineTestFixture::report() const
{
    // Reads the dispatcher's record of its last event, so it has to be called before another event
    // is injected.
    TouchReport r;
    r.dropped = TouchDispatcher::shared().lastEventDropped();
    return r;
}

EngineTestFixture::TouchReport EngineTestFixture::touchDown(int id, const Point& location)
{
    TouchDispatcher::shared().touchDown(id, location);
    TouchReport r = report();
    r.claimers = TouchDispatcher::shared().lastClaimers();
    return r;
}

EngineTestFixture::TouchReport EngineTestFixture::touchMove(int id, const Point& location)
{
    TouchDispatcher::shared().touchMove(id, location);
    TouchReport r = report();
    // Asks who holds this touch id after the move, so a claim lost or cancelled by the move itself
    // is already reflected.
    r.claimers = TouchDispatcher::shared().claimersOf(id);
    return r;
}

EngineTestFixture::TouchReport EngineTestFixture::touchUp(int id, const Point& location)
{
    // Copied before the event, because once the touch has ended the dispatcher has no reason to
    // know its holders; the report then names those that held it at the moment of release.
    const std::vector<TouchHandler*> claimers = TouchDispatcher::shared().claimersOf(id);
    TouchDispatcher::shared().touchUp(id, location);
    TouchReport r = report();
    r.claimers = claimers;
    return r;
}

EngineTestFixture::TouchReport EngineTestFixture::touchCancel(int id)
{
    const std::vector<TouchHandler*> claimers = TouchDispatcher::shared().claimersOf(id);
    TouchDispatcher::shared().touchCancel(id);
    TouchReport r = report();
    r.claimers = claimers;
    return r;
}

EngineTestFixture::TouchReport EngineTestFixture::tap(const Point& location, int id)
{
    // The down report is the one returned because claiming happens on the down; the result of the
    // up is dropped.
    TouchReport down = touchDown(id, location);
    touchUp(id, location);
    return down;
}

EngineTestFixture::TouchReport EngineTestFixture::drag(const Point& from, const Point& to, int moves, int id)
{
    TouchReport down = touchDown(id, from);
    for (int i = 1; i <= moves; ++i) {
        // The fraction ends at exactly 1, so the last move lands on the target. With five moves
        // from x 0 to 100 they fall at 20, 40, 60, 80 and 100. With zero moves the loop is
        // skipped, so nothing is divided by zero and the touch goes straight up at the target.
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(id, Point(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
    }
    touchUp(id, to);
    return down;
}

EngineTestFixture::TouchReport EngineTestFixture::pressAndHold(const Point& location, double seconds, int id)
{
    TouchReport down = touchDown(id, location);
    // Frames run while the finger is down, so timers and actions started by the press can fire
    // before the release.
    runSeconds(seconds);
    touchUp(id, location);
    return down;
}

Point EngineTestFixture::worldCentreOf(const Node* node)
{
    // The bounding box is in the parent's coordinates, hence the conversion through the parent and
    // not the node. A box at (10,20) sized 100x40 has its centre at (60,40) there; a node without
    // a parent uses that point as it is.
    const Rect box = node->boundingBox();
    const Point centre(box.midX(), box.midY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

EngineTestFixture::TouchReport EngineTestFixture::tapNode(const Node* node, int id)
{
    if (node == nullptr) {
        // Records a non-fatal failure: the test goes on with an empty report whose claimed() is
        // false.
        ADD_FAILURE() << "tapNode: no node";
        return TouchReport();
    }
    return tap(worldCentreOf(node), id);
}

void EngineTestFixture::accelerate(double x, double y, double z, double timestamp)
{
    Acceleration a;
    a.x = x;
    a.y = y;
    a.z = z;
    a.timestamp = timestamp;
    Accelerometer::shared().deliver(a);
}

// ---------------------------------------------------------------- finding

namespace {
// Visits a node before its children, in child order, and also looks below a node that matched.
// With firstOnly the output must start empty, since a non-empty list is the signal that ends the
// search at each level.
void walk(Node* node, const std::function<bool(const Node*)>& match, std::vector<Node*>& out, bool firstOnly)
{
    if (match(node)) {
        out.push_back(node);
        if (firstOnly) {
            return;
        }
    }
    for (Node* child : node->children()) {
        walk(child, match, out, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}
} // namespace

std::vector<Node*> EngineTestFixture::findAll(const std::function<bool(const Node*)>& match, Node* root) const
{
    std::vector<Node*> out;
    if (root == nullptr) {
        root = runningScene();
    }
    if (root != nullptr) {
        walk(root, match, out, false);
    }
    return out;
}

Node* EngineTestFixture::findNode(const std::function<bool(const Node*)>& match, Node* root) const
{
    std::vector<Node*> out;
    if (root == nullptr) {
        root = runningScene();
    }
    if (root != nullptr) {
        walk(root, match, out, true);
    }
    // Null means either no match or no scene to search, so a test that must tell them apart has to
    // check runningScene() itself.
    return out.empty() ? nullptr : out.front();
}

Node* EngineTestFixture::findByTag(int tag, Node* root) const
{
    return findNode([tag](const Node* n) { return n->getTag() == tag; }, root);
}

Node* EngineTestFixture::findByName(const std::string& name, Node* root) const
{
    return findNode([&name](const Node* n) { return n->getName() == name; }, root);
}

// ---------------------------------------------------------------- inspection

std::string EngineTestFixture::describeNode(const Node* n)
{
    // Position, size and visibility are printed for each node, while scale, rotation, colour,
    // opacity and camera appear only when they differ from their defaults, which keeps dumps
    // short.
    std::ostringstream o;
    o << n->kindName() << " tag=" << n->getTag();
    if (!n->getName().empty()) {
        o << " name=\"" << n->getName() << "\"";
    }
    const Point world
        = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
    o << " z=" << n->getZOrder() << " visible=" << n->isVisible() << " shown=" << n->isVisibleWithAncestors()
      << " pos=" << fmt(n->getPosition()) << " world=" << fmt(world) << " anchor=" << fmt(n->getAnchorPoint())
      << " size=" << fmt(n->getContentSize().width) << "x" << fmt(n->getContentSize().height);
    if (n->getScaleX() != 1 || n->getScaleY() != 1) {
        o << " scale=(" << fmt(n->getScaleX()) << "," << fmt(n->getScaleY()) << ")";
    }
    if (n->getRotation() != 0) {
        o << " rotation=" << fmt(n->getRotation());
    }
    const Color3B c = n->getColor();
    if (c != Color3B()) {
        o << " color=(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    }
    // Prints own opacity, then displayed opacity. Checking both means a node left at 255 but
    // displayed at 128 still shows, as "255/128".
    if (n->getOpacity() != 255 || n->getDisplayedOpacity() != 255) {
        o << " opacity=" << int(n->getOpacity()) << "/" << int(n->getDisplayedOpacity());
    }
    if (!n->getCamera().isDefault()) {
        const Camera& cam = n->getCamera();
        o << " eye=(" << fmt(cam.eyeX) << "," << fmt(cam.eyeY) << "," << fmt(cam.eyeZ) << ")";
    }
    const std::string details = n->debugDetails();
    if (!details.empty()) {
        o << " " << details;
    }
    return o.str();
}

std::string EngineTestFixture::dumpTree(const Node* root) const
{
    if (root == nullptr) {
        root = runningScene();
    }
    std::string out;
    if (root == nullptr) {
        return out;
    }
    // A std::function captured by reference, because a lambda held in an auto variable cannot call
    // itself by name. The root has depth 0, so a grandchild is indented four spaces.
    std::function<void(const Node*, int)> rec = [&](const Node* n, int depth) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += describeNode(n);
        out += "\n";
        for (const Node* child : n->children()) {
            rec(child, depth + 1);
        }
    };
    rec(root, 0);
    return out;
}

std::string EngineTestFixture::dumpTouchHandlers() const
{
    std::ostringstream o;
    for (const TouchDispatcher::HandlerInfo& h : TouchDispatcher::shared().handlers()) {
        o << h.priority << (h.swallows ? " swallow " : " pass ");
        // The cast yields null both for a null owner and for an owner that is not a node. Both
        // print as "handler", with id 0 when there is no owner, as in "0 pass handler#0".
        if (const Node* node = dynamic_cast<const Node*>(h.owner)) {
            o << node->kindName();
            if (!node->getName().empty()) {
                o << " \"" << node->getName() << "\"";
            }
        } else {
            o << "handler";
        }
        o << "#" << (h.owner ? h.owner->objectId() : 0) << "\n";
    }
    return o.str();
}

std::string EngineTestFixture::dumpTimers(Ref* target) const
{
    std::ostringstream o;
    for (const Scheduler::TimerInfo& t : Scheduler::shared().timersOf(target)) {
        // Each line starts with "update" for a per-frame update or "timer" otherwise, and an
        // endless repeat is spelled out instead of printing its sentinel number.
        o << (t.isUpdate ? "update" : "timer") << " interval=" << fmt(t.interval) << " delay=" << fmt(t.delay)
          << " repeat="
          << (t.repeat == Scheduler::kRepeatForever ? std::string("forever") : std::to_string(t.repeat))
          << (t.paused ? " paused" : "") << "\n";
    }
    return o.str();
}

std::string EngineTestFixture::dumpActions(const Node* node) const
{
    std::ostringstream o;
    for (const Action* a : ActionManager::shared().actionsOf(node)) {
        o << a->kindName() << " left=" << fmt(static_cast<float>(a->timeLeft()))
          << (ActionManager::shared().isTargetPaused(node) ? " paused" : "") << "\n";
    }
    return o.str();
}

std::string EngineTestFixture::dumpTransition() const
{
    const Director::TransitionState s = Director::shared().transitionState();
    // Gives "Kind#id", or "-" for null, so an idle director can be dumped without special cases.
    auto name = [](const Node* n) {
        return n ? std::string(n->kindName()) + "#" + std::to_string(n->objectId()) : "-";
    };
    std::ostringstream o;
    o << "pending=" << name(s.pending) << " running=" << s.running
      << " elapsed=" << fmt(static_cast<float>(s.elapsed)) << "/" << fmt(static_cast<float>(s.duration))
      << " outgoing=" << name(s.outgoing) << " incoming=" << name(s.incoming)
      << " scene=" << name(runningScene());
    return o.str();
}

MemoryUserDefaults& EngineTestFixture::userDefaults() const
{
    return *m_defaults;
}

uint64_t EngineTestFixture::redrawCount() const
{
    return Director::shared().redrawCount();
}
