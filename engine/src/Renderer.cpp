#include "engine/Renderer.h"

namespace engine {

Renderer::~Renderer() = default;

}  // namespace engine
