/*
 * Reads a walk script into steps and plays them against the running client by sending touches,
 * accelerometer samples and platform answers. load() and parse() check the whole script first, and
 * applySettings() stores the "set" values before the client starts. After that the host calls
 * advance() once per frame, which tries the current step through run() and either moves on, waits
 * for a later frame or ends the walk. The progress of the current step lives in members that
 * begin() clears, so each step starts afresh with its own deadline.
 */
#include "RoadWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ScreenshotTaker.h"
#include "engine/Accelerometer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/UserDefaults.h"
#include "engine/Widget.h"
#include "engine/WidgetFinder.h"
#include "engine/WidgetGroup.h"
#include "framework/PlatformManager.h"

namespace {

// Press, moves and release share this id, so the dispatcher sees them as one finger.
constexpr int kTouchId = 1;
constexpr int kDragMoves = 5;

// A calm phone, three strong jolts (more than 2 g squared), calm again: what a shake that readies a
// table looks like to the accelerometer.
const engine::Acceleration kShake[] = {
    { 0, 0, 1, 0 },
    { 1.6, 0.2, 0.2, 0 },
    { -1.6, 0.2, 0.2, 0 },
    { 1.6, -0.2, 0.2, 0 },
    { 0, 0, 1, 0 },
};
// Counted from the table, so a row added to or taken from it changes the length of the shake as
// well.
constexpr int kShakeSamples = static_cast<int>(sizeof kShake / sizeof kShake[0]);

// Negative numbers are accepted, since a drag may go either way. Trailing characters, infinity and
// NaN are refused, and out is written only on success.
bool readNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// Sets no range of its own: the caller refuses a negative view id, and applySettings() checks for
// 32 bits.
bool readWhole(const std::string& text, long& out)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') {
        return false;
    }
    out = v;
    return true;
}

// Shot labels end up in file names: nothing that could leave the folder or confuse a shell.
bool isLabel(const std::string& text)
{
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Removing "\r" as well lets files with Windows line ends work, as getline leaves that character
// on the line.
std::string trim(const std::string& text)
{
    const size_t from = text.find_first_not_of(" \t\r");
    if (from == std::string::npos) {
        return std::string();
    }
    const size_t to = text.find_last_not_of(" \t\r");
    return text.substr(from, to - from + 1);
}

// Names a handler for a failure message. A handler need not be a node, hence the cast and the
// general wording at the end.
std::string handlerName(const engine::TouchHandler* handler)
{
    if (const engine::Node* node = dynamic_cast<const engine::Node*>(handler)) {
        return node->getName().empty() ? node->kindName() : node->kindName() + std::string(" \"") + node->getName() + "\"";
    }
    return "a touch handler";
}

// A fade under way, or a scene change asked for and not started yet: touches would be dropped, and the
// running scene is not the one the view id names.
bool sceneChanging()
{
    const engine::Director& director = engine::Director::shared();
    return director.isInTransition() || director.transitionState().pending != nullptr;
}

std::string pointText(const engine::Point& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// Whether the touch reached the widget: its widget group claimed it, or a layer holding the widget did
// (a dialog takes its touches itself and hands them to the widget group it holds).
bool reachedWidget(const std::vector<engine::TouchHandler*>& claimers, const engine::Widget* widget)
{
    // Climbs from the widget's parent towards the root and looks for the claimer on the way. A
    // claimer that is not a node casts to null and is passed over.
    for (engine::TouchHandler* claimer : claimers) {
        const auto* holder = dynamic_cast<const engine::Node*>(claimer);
        for (const engine::Node* n = widget->getParent(); holder != nullptr && n != nullptr; n = n->getParent()) {
            if (n == holder) {
                return true;
            }
        }
    }
    return false;
}

// A handler served before the widget's group that holds back touches at the point for now (a tutorial
// step lets another control through), or null.
const engine::TouchHandler* holderBefore(const engine::Widget* widget, const engine::Point& at)
{
    // Relies on handlers() being listed in the order they are served. Once the widget's own group
    // comes up, later handlers no longer matter and the scan stops with null.
    const engine::WidgetGroup* group = engine::WidgetFinder::groupOf(widget);
    for (const engine::TouchDispatcher::HandlerInfo& info : engine::TouchDispatcher::shared().handlers()) {
        if (info.handler == group) {
            return nullptr;
        }
        if (info.handler->holdsBackAt(at)) {
            return info.handler;
        }
    }
    return nullptr;
}

} // namespace

// Collects into a local list and hands it over only at the end, so after an error steps still
// holds what it held before. The first bad line stops the reading.
bool RoadWalk::parse(const std::string& text, std::vector<Step>& steps, std::string& error)
{
    std::vector<Step> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so the number in a message matches the file.
        ++lineNumber;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        Step step;
        step.line = lineNumber;
        step.text = line;
        const std::string& verb = w[0];
        const size_t args = w.size() - 1;
        // Returns false so that each check can set the message and leave parse() in one statement.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        double x = 0;
        double y = 0;
        if (verb == "view") {
            long id = 0;
            if (args != 1 || !readWhole(w[1], id) || id < 0) {
                return bad("view needs a view id");
            }
            step.kind = Kind::View;
            step.view = static_cast<int>(id);
        } else if (verb == "tap") {
            if (args != 1) {
                return bad("tap needs a widget name");
            }
            step.kind = Kind::Tap;
            step.name = w[1];
        } else if (verb == "tap-at") {
            if (args != 2 || !readNumber(w[1], x) || !readNumber(w[2], y)) {
                return bad("tap-at needs a point X Y");
            }
            step.kind = Kind::TapAt;
            step.point = engine::Point(static_cast<float>(x), static_cast<float>(y));
        } else if (verb == "drag") {
            if (args != 3 || !readNumber(w[2], x) || !readNumber(w[3], y)) {
                return bad("drag needs a widget name and a move DX DY");
            }
            step.kind = Kind::Drag;
            step.name = w[1];
            step.point = engine::Point(static_cast<float>(x), static_cast<float>(y));
        } else if (verb == "until") {
            if (args != 2 || (w[2] != "shown" && w[2] != "hidden")) {
                return bad("until needs a widget name and shown or hidden");
            }
            step.kind = Kind::Until;
            step.name = w[1];
            step.shown = w[2] == "shown";
        } else if (verb == "close-web" || verb == "shake") {
            if (args != 0) {
                return bad(verb + " takes nothing more");
            }
            step.kind = verb == "shake" ? Kind::Shake : Kind::CloseWeb;
        } else if (verb == "wait") {
            if (args != 1 || !readNumber(w[1], step.seconds) || step.seconds < 0) {
                return bad("wait needs a number of seconds");
            }
            step.kind = Kind::Wait;
        } else if (verb == "set") {
            if (args < 2) {
                return bad("set needs a key and a value");
            }
            // All settings are applied in one go before the launch, so one placed after a tap
            // would take effect earlier than the script suggests.
            if (std::any_of(out.begin(), out.end(), [](const Step& s) { return s.kind != Kind::Set; })) {
                return bad("set stores a value before the launch and must come before the other steps");
            }
            step.kind = Kind::Set;
            step.name = w[1];
            // The value is the rest of the line, so a text may hold blanks.
            const size_t keyEnd = line.find(w[1], 3) + w[1].size();
            // The search for the key starts at 3, behind the word "set", so a key such as "e" is
            // not found inside the verb. For "set name Old Dog" the key ends at 8 and the value is
            // "Old Dog".
            step.value = trim(line.substr(keyEnd));
        } else if (verb == "shot") {
            if (args != 1 || !isLabel(w[1])) {
                return bad("shot needs a label of letters, digits, _ and -");
            }
            step.kind = Kind::Shot;
            step.name = w[1];
        } else {
            return bad("unknown step \"" + verb + "\"");
        }
        out.push_back(std::move(step));
    }
    steps = std::move(out);
    return true;
}

bool RoadWalk::load(const std::string& path, std::vector<Step>& steps, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), steps, error)) {
        error = path + " " + error;
        return false;
    }
    return true;
}

RoadWalk::RoadWalk(std::vector<Step> steps, double stepTimeoutSeconds)
    : m_steps(std::move(steps))
    , m_timeout(stepTimeoutSeconds)
{
}

// The stored type follows from how the value is written, tested in this order: "5" in quotes is a
// text, true a boolean, 5 a whole number, and the rest a text. With a 64-bit long, 3000000000
// exceeds 32 bits and is therefore stored as text.
void RoadWalk::applySettings() const
{
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    bool any = false;
    for (const Step& step : m_steps) {
        if (step.kind != Kind::Set) {
            continue;
        }
        long number = 0;
        const size_t size = step.value.size();
        // The size test keeps a single quotation mark from counting as both the opening and the
        // closing one.
        if (size >= 2 && step.value.front() == '"' && step.value.back() == '"') {
            // A quoted value is a text as it stands, digits included (tutorial progress is kept as text).
            defaults.setString(step.name, step.value.substr(1, size - 2));
        } else if (step.value == "true" || step.value == "false") {
            defaults.setBool(step.name, step.value == "true");
        } else if (readWhole(step.value, number) && number >= INT32_MIN && number <= INT32_MAX) {
            defaults.setInt(step.name, static_cast<int>(number));
        } else {
            defaults.setString(step.name, step.value);
        }
        std::printf("walk line %d: %s\n", step.line, step.text.c_str());
        any = true;
    }
    // One flush covers all settings, and a walk without settings does not touch the file.
    if (any) {
        defaults.flush();
    }
    std::fflush(stdout);
}

// Makes the step at index the current one. The sample value -1 means that a shake has not begun,
// and clearing the reason keeps an old step's explanation out of the next time-out message.
void RoadWalk::begin(size_t index)
{
    m_next = index;
    m_started = false;
    m_framesLeft = 0;
    m_sample = -1;
    m_reason.clear();
}

RoadWalk::Progress RoadWalk::fail(const std::string& why)
{
    // Reads the current step, so it has to be called before begin() moves on.
    const Step& step = m_steps[m_next];
    m_failure = "walk line " + std::to_string(step.line) + " (" + step.text + "): " + why;
    return Progress::Failed;
}

// Steps that only check something can follow each other within one call, so a "view" and an
// "until" that already hold cost no frame. A step that acted on the client ends the call, which
// gives the client a frame to respond before the next step looks at it.
RoadWalk::Progress RoadWalk::advance(int viewId, ScreenshotTaker* shots)
{
    while (m_next < m_steps.size()) {
        const Step& step = m_steps[m_next];
        // Already stored by applySettings(), so it is passed over without being printed a second
        // time.
        if (step.kind == Kind::Set) {
            begin(m_next + 1);
            continue;
        }
        if (!m_started) {
            m_started = true;
            // The time limit runs from the first try of this step, not from the start of the walk.
            m_deadline = std::chrono::steady_clock::now()
                + std::chrono::microseconds(static_cast<long long>(m_timeout * 1e6));
            if (step.kind == Kind::Wait) {
                // The wait is counted in frames, not by the clock: 0.5 s at an interval of 1/60 s
                // is 30 frames, which pass sooner in a fast run. The small subtraction stops
                // rounding errors from adding a frame.
                m_framesLeft = static_cast<long>(
                    std::ceil(step.seconds / engine::Director::shared().animationInterval() - 1e-9));
            }
            std::printf("walk line %d: %s\n", step.line, step.text.c_str());
            std::fflush(stdout);
        }
        switch (run(step, viewId, shots)) {
        case Outcome::Waiting:
            // A wait is exempt because its own frame count ends it, and it may be longer than the
            // limit.
            if (step.kind != Kind::Wait && std::chrono::steady_clock::now() >= m_deadline) {
                char limit[32];
                std::snprintf(limit, sizeof limit, "%g", m_timeout);
                // The last reason noted by run() explains the time-out, as in "gave up after 60 s
                // (view 1001 is shown)".
                return fail(std::string("gave up after ") + limit + " s"
                    + (m_reason.empty() ? std::string() : " (" + m_reason + ")"));
            }
            return Progress::Going;
        case Outcome::Passed:
            begin(m_next + 1);
            continue;
        case Outcome::Acted:
            begin(m_next + 1);
            return m_next < m_steps.size() ? Progress::Going : Progress::Done;
        case Outcome::Failed:
            // The message was already set through fail() in touchWidget(), while this step was
            // still current.
            return Progress::Failed;
        }
    }
    return Progress::Done;
}

// Makes one try at the step. Before it returns Waiting it notes in m_reason what is lacking,
// except for the steps that are merely counting frames or samples.
RoadWalk::Outcome RoadWalk::run(const Step& step, int viewId, ScreenshotTaker* shots)
{
    engine::Director& director = engine::Director::shared();
    switch (step.kind) {
    case Kind::Set:
        return Outcome::Passed;
    case Kind::View:
        if (viewId != step.view) {
            m_reason = "view " + std::to_string(viewId) + " is shown";
            return Outcome::Waiting;
        }
        if (sceneChanging()) {
            m_reason = "its fade is under way";
            return Outcome::Waiting;
        }
        return Outcome::Passed;
    case Kind::Until: {
        // A widget that does not exist counts as hidden, so "until X hidden" also passes once its
        // scene has gone.
        const bool shown
            = engine::WidgetFinder::findShown(engine::Director::shared().runningScene(), step.name) != nullptr;
        m_reason = shown ? "it is shown" : "it is not shown";
        return shown == step.shown ? Outcome::Passed : Outcome::Waiting;
    }
    case Kind::Tap:
    case Kind::Drag:
        return touchWidget(step);
    case Kind::TapAt: {
        if (sceneChanging()) {
            m_reason = "a fade is under way";
            return Outcome::Waiting;
        }
        // Nobody checks who took this touch: a tap on an empty spot counts as done, unlike a tap
        // on a named widget.
        engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
        touches.touchDown(kTouchId, step.point);
        touches.touchUp(kTouchId, step.point);
        return Outcome::Acted;
    }
    case Kind::CloseWeb: {
        // Waits for the web view to be up, then reports it as removed, standing in for the
        // platform's own answer.
        PlatformManager* platform = PlatformManager::GetInstance();
        if (!platform->isWebViewShown()) {
            m_reason = "the web view is not up";
            return Outcome::Waiting;
        }
        platform->onRemoveWebView();
        return Outcome::Acted;
    }
    case Kind::Wait:
        if (m_framesLeft > 0) {
            --m_framesLeft;
            return Outcome::Waiting;
        }
        return Outcome::Passed;
    case Kind::Shake: {
        engine::Accelerometer& accelerometer = engine::Accelerometer::shared();
        // The listener is looked for only before the first sample; once begun, the shake runs to
        // its end.
        if (m_sample < 0) {
            if (sceneChanging() || accelerometer.layers().empty()) {
                m_reason = "no screen listens to the accelerometer";
                return Outcome::Waiting;
            }
            m_sample = 0;
        }
        engine::Acceleration sample = kShake[m_sample];
        // Times are built from the frame interval, 0, 1/60, 2/60 s and so on at 60 frames a
        // second, so the samples keep their spacing when frames run faster than real time.
        sample.timestamp = m_sample * director.animationInterval();
        accelerometer.deliver(sample);
        // One sample per frame; the walk stays on this step until the last one is in.
        return ++m_sample < kShakeSamples ? Outcome::Waiting : Outcome::Acted;
    }
    case Kind::Shot:
        if (shots != nullptr) {
            shots->shot(viewId, step.name);
        } else {
            // The step still passes, so the same walk can run with or without a screenshot folder.
            std::printf("walk: no screenshot folder, shot %s not taken\n", step.name.c_str());
            std::fflush(stdout);
        }
        return Outcome::Passed;
    }
    return Outcome::Passed;
}

// Waits until the widget can be touched, then plays the whole tap or drag within a single frame.
// Obstacles seen before the press lead to another try in the next frame; a press that goes astray
// ends the walk.
RoadWalk::Outcome RoadWalk::touchWidget(const Step& step)
{
    if (sceneChanging()) {
        m_reason = "a fade is under way";
        return Outcome::Waiting;
    }
    engine::Widget* widget = engine::WidgetFinder::findInRunningScene(step.name);
    // The code below uses the widget without a null check, so an empty reason has to mean that it
    // was found as well as touchable.
    const std::string why = engine::WidgetFinder::whyNotTouchable(widget);
    if (!why.empty()) {
        m_reason = why;
        return Outcome::Waiting;
    }
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    const engine::Point from = engine::WidgetFinder::centre(widget);
    if (const engine::TouchHandler* holder = holderBefore(widget, from)) {
        m_reason = handlerName(holder) + " holds back touches there";
        return Outcome::Waiting;
    }
    touches.touchDown(kTouchId, from);
    // Kept as a copy, so the list stays as the press left it whatever the later touch calls do.
    const std::vector<engine::TouchHandler*> claimers = touches.lastClaimers();
    // No second try here: the press has already been delivered, possibly to another handler, so
    // the client may no longer be in the state the script expects.
    if (!reachedWidget(claimers, widget)) {
        const std::string where = "the touch at " + pointText(from);
        const std::string why = claimers.empty()
            ? where + " reached no touch handler"
            : where + " was taken by " + handlerName(claimers.front()) + " before it reached the widget";
        // Ends the touch as cancelled and not as released, so that whoever took it is not left
        // with an open touch.
        touches.touchCancel(kTouchId);
        fail(why);
        return Outcome::Failed;
    }
    engine::Point to = from;
    if (step.kind == Kind::Drag) {
        to = from + step.point;
        // Spreads the way over equal moves: a drag by 100, 0 from x = 300 passes 320, 340, 360,
        // 380 and 400. The last move lands on the point where the finger is then lifted.
        for (int i = 1; i <= kDragMoves; ++i) {
            const float f = static_cast<float>(i) / kDragMoves;
            touches.touchMove(kTouchId, engine::Point(from.x + step.point.x * f, from.y + step.point.y * f));
        }
    }
    touches.touchUp(kTouchId, to);
    return Outcome::Acted;
}
