#include "screens/AbstractLayer.h"

AbstractLayer::AbstractLayer() = default;
AbstractLayer::~AbstractLayer() = default;
