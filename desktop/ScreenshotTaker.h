#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SoftwareRenderer;
}

// Pictures of what the host shows, for people to look at: one PNG per scene once its transition has
// ended, and one at the end of the run. Files are named by view id and sequence:
// "view_<id>_<nnn>.png" ("none" while no view is shown), the last one "view_<id>_<nnn>_end.png", and
// a walk's named picture "view_<id>_<nnn>_<label>.png". Nothing is drawn unless the host was asked for
// pictures.
class ScreenshotTaker
{
public:
    explicit ScreenshotTaker(std::string folder);
    ~ScreenshotTaker();

    // Creates the folder; false when it cannot be created.
    bool prepare();
    const std::string& folder() const { return m_folder; }

    // After each frame step: a picture when a scene other than the last pictured one is running and no
    // transition is under way.
    void afterStep(int viewId);
    // The picture at the end of the run.
    void finish(int viewId);
    // A named picture of the screen now (the label goes into the file name as it is; an empty one
    // leaves it out).
    void shot(int viewId, const std::string& label);

    // The files written so far, in order.
    const std::vector<std::string>& written() const { return m_written; }

private:
    std::string m_folder;
    std::unique_ptr<engine::SoftwareRenderer> m_renderer;
    uint64_t m_lastScene = 0; // object id of the last pictured scene
    int m_sequence = 0;
    std::vector<std::string> m_written;
};
