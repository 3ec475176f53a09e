/*
 * Saves the drawn picture to a file through the SDL renderer, either along with a coming frame or
 * at once by drawing the running scene again. Both ways return false when the director has no SDL
 * renderer.
 */
#include "engine/Screenshot.h"

#include "engine/AffineTransform.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"

namespace engine {

namespace {
SdlRenderer* directorRenderer(const std::string& path) {
    auto* renderer = dynamic_cast<SdlRenderer*>(Director::getInstance()->getRenderer());
    if (!renderer) log("Screenshot: nothing is drawn on screen, cannot save %s", path.c_str());
    return renderer;
}
}  // namespace

bool requestScreenshot(const std::string& path) {
    SdlRenderer* renderer = directorRenderer(path);
    if (!renderer) return false;
    renderer->requestScreenshot(path);
    return true;
}

bool captureScreenshot(const std::string& path) {
    SdlRenderer* renderer = directorRenderer(path);
    if (!renderer) return false;
    Director* director = Director::getInstance();
    // The request must come before the frame it is meant for, and the result is read after
    // endFrame. The scene is visited directly instead of through stepFrame, so no time step is run
    // for it.
    renderer->requestScreenshot(path);
    renderer->beginFrame(director->getClearColor());
    if (Scene* scene = director->getRunningScene()) scene->visit(*renderer, AffineTransform::IDENTITY, 1.0f);
    renderer->endFrame();
    return renderer->lastScreenshotSaved();
}

}  // namespace engine
