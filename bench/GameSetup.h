// The game as the screen benchmarks need it: the packaged resources, a throw-away writable
// folder, a 960x640 view, the eight sheets and an initialised model. Set up once per program;
// later calls return the same model.
#pragma once

#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"
#include "model/GameModel.h"

inline GameModel* setUpGame() {
    static GameModel* model = nullptr;
    if (model) return model;
    char folder[] = "/tmp/cash-bench-XXXXXX";
    const char* writable = mkdtemp(folder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(CASH_RESOURCE_DIR);
    files->setWritablePath(std::string(writable ? writable : "/tmp") + "/");
    files->setSearchPaths({"xhdpi", "sound"});
    engine::View* view = engine::View::create("bench");
    view->setFrameSize(engine::Size(960, 640));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Director::getInstance()->setView(view);
    for (const char* sheet : AppDelegate::SPRITE_SHEETS)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    model = GameModel::getInstance();
    model->setDisplayResolutionSize(engine::Size(960, 640));
    model->initialize();
    return model;
}
