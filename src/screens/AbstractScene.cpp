/*
 * Adds no behaviour of its own beyond joining its two bases.
 */
#include "screens/AbstractScene.h"

AbstractScene::AbstractScene() = default;
AbstractScene::~AbstractScene() = default;
