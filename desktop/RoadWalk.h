#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class ScreenshotTaker;

// A scripted walk through the client, played by the desktop host the way a player would: one step per
// line, run in order after the launch, each printed as it starts. Blank lines and lines starting with
// "#" are skipped.
//
//   view ID               wait until the view is shown and its fade has ended
//   tap NAME              wait until a touch at the centre of the running scene's widget NAME would
//                         reach it (a tutorial's touch filter lets it through too), then touch down
//                         and up there
//   tap-at X Y            touch down and up at a design point (once no fade runs)
//   drag NAME DX DY       wait as tap does, then press at the widget's centre, move by DX, DY in five
//                         moves and release
//   until NAME shown|hidden   shown: a widget of that name and every ancestor are visible (of several,
//                         such as the rows of a list, any one); hidden: none of them is shown (a widget
//                         that is not there is hidden)
//   close-web             wait until the web view is up, then close it as the player would
//   wait SECONDS          let that much game time pass
//   shake                 wait until a screen listens to the accelerometer, then shake the phone:
//                         a calm sample, three strong ones and a calm one, one per frame
//   set KEY VALUE         a user default stored before the launch: "true"/"false" as a bool, a whole
//                         number as an int, a value in double quotes as the text inside them, anything
//                         else as a string; only before the other steps
//   shot LABEL            a picture of the screen, "view_<id>_<nnn>_<LABEL>.png" (letters, digits,
//                         "_" and "-"); nothing without a screenshot folder
//
// A step that waits gives up after its time-out of real time (60 s unless the host says otherwise);
// the walk then fails, naming the step. A touch that a handler served before the widget takes instead
// fails the step too: it went somewhere the walk did not mean it to go. (A dialog that holds the widget
// and hands its touches on to it counts as the widget's.)
class RoadWalk
{
public:
    enum class Kind { View, Tap, TapAt, Drag, Until, CloseWeb, Wait, Shake, Set, Shot };
    struct Step
    {
        Kind kind = Kind::View;
        int line = 0;
        std::string text; // the line as written, for messages
        std::string name; // widget name, shot label or user-default key
        std::string value; // set: the value
        int view = -1;
        engine::Point point; // tap-at: the point; drag: the move
        bool shown = true; // until
        double seconds = 0; // wait
    };
    enum class Progress { Going, Done, Failed };

    // Reads walk text; false with "line N: why" in error.
    static bool parse(const std::string& text, std::vector<Step>& steps, std::string& error);
    // Reads a walk file; false with the file name and the reason in error.
    static bool load(const std::string& path, std::vector<Step>& steps, std::string& error);

    RoadWalk(std::vector<Step> steps, double stepTimeoutSeconds);

    const std::vector<Step>& steps() const { return m_steps; }
    // Stores the "set" steps' values in the user defaults and flushes.
    void applySettings() const;
    // After each frame step, between steps: carries the walk on. At most one step that acts on the
    // client (a touch, the web view, a shake sample) runs per call; steps that only look go on in the
    // same call. Shots go to `shots` when there is one.
    Progress advance(int viewId, ScreenshotTaker* shots);
    // Why the walk failed, naming its step.
    const std::string& failure() const { return m_failure; }

private:
    enum class Outcome { Waiting, Passed, Acted, Failed };

    Outcome run(const Step& step, int viewId, ScreenshotTaker* shots);
    Outcome touchWidget(const Step& step);
    void begin(size_t index);
    Progress fail(const std::string& why);

    std::vector<Step> m_steps;
    double m_timeout;
    size_t m_next = 0; // the step under way
    bool m_started = false; // m_next has been printed and its clock started
    std::chrono::steady_clock::time_point m_deadline;
    long m_framesLeft = 0; // wait
    int m_sample = -1; // shake: the next sample, -1 before the first
    std::string m_reason; // why the current step is still waiting
    std::string m_failure;
};
