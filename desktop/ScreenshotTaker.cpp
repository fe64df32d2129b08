/*
 * Renders the running screen to numbered PNG files in one folder. The per-frame call pictures a
 * scene once its transition is over, while labelled and final pictures are taken on request; they
 * all share one renderer, created on first use, and one sequence counter. A failed write is
 * printed and does not stop the run.
 */
#include "ScreenshotTaker.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/RasterImage.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"

ScreenshotTaker::ScreenshotTaker(std::string folder)
    : m_folder(std::move(folder))
{
    // Stops at one character so that the root folder "/" survives.
    while (m_folder.size() > 1 && m_folder.back() == '/') {
        m_folder.pop_back();
    }
}

ScreenshotTaker::~ScreenshotTaker() = default;

bool ScreenshotTaker::prepare()
{
    if (m_folder.empty() || !engine::FileAccess::makeFolders(m_folder)) {
        return false;
    }
    if (!m_renderer) {
        m_renderer.reset(new engine::SoftwareRenderer());
    }
    return true;
}

void ScreenshotTaker::afterStep(int viewId)
{
    engine::Director& director = engine::Director::shared();
    const engine::Scene* scene = director.runningScene();
    if (scene == nullptr || director.isInTransition() || scene->objectId() == m_lastScene) {
        return;
    }
    // Remembered before the picture is taken, so a failed write is not retried on the next frame.
    m_lastScene = scene->objectId();
    shot(viewId, std::string());
}

void ScreenshotTaker::finish(int viewId) { shot(viewId, "end"); }

void ScreenshotTaker::shot(int viewId, const std::string& label)
{
    if (!m_renderer && !prepare()) {
        return;
    }
    const engine::RasterImage picture = m_renderer->renderScreen();
    char sequence[16];
    // Counts from 001, and a picture that fails to save still uses up its number. The twelfth
    // picture, of view 3 with label "end", becomes view_3_012_end.png.
    std::snprintf(sequence, sizeof sequence, "%03d", ++m_sequence);
    const std::string id = viewId >= 0 ? std::to_string(viewId) : std::string("none");
    const std::string path
        = m_folder + "/view_" + id + "_" + sequence + (label.empty() ? "" : "_" + label) + ".png";
    std::string error;
    if (picture.savePng(path, &error)) {
        m_written.push_back(path);
        std::printf("screenshot %s\n", path.c_str());
    } else {
        std::printf("host: screenshot %s not written: %s\n", path.c_str(), error.c_str());
    }
    std::fflush(stdout);
}
