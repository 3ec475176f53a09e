#pragma once

#include <cstddef>

#include "engine/AffineTransform.h"
#include "engine/Types.h"

namespace engine {

class Texture;

// One textured quad to draw. The quad covers (0,0)-(size) in the space that `transform` maps to
// world points (design points of the visible area, y up).
struct TextureQuad {
    Texture* texture = nullptr;
    // The part of the texture to show, in texture pixels, origin at the image's top-left.
    Rect source;
    // The source region is stored turned 90 degrees clockwise in its atlas.
    bool sourceRotated = false;
    AffineTransform transform;
    Size size;
    Color3B color = Color3B::WHITE;
    // 0 (invisible) to 1 (opaque); already multiplied through the parents.
    float opacity = 1;
    bool flipX = false;
    bool flipY = false;
};

// What the node tree needs from a backend to put itself on screen. Everything is given in world
// points; the backend scales points to pixels and flips y. Kept free of backend types so the core
// and its tests need no window.
class Renderer {
public:
    virtual ~Renderer();

    // Starts a frame by clearing the whole target; the director calls it before drawing the scene.
    virtual void beginFrame(const Color4B& clearColor) = 0;
    // Ends the frame (presents it); every pushClip must have been popped.
    virtual void endFrame() = 0;

    virtual void drawTexture(const TextureQuad& quad) = 0;
    // A solid rectangle covering (0,0)-(size) under the transform; colour.a is the final alpha.
    virtual void fillRect(const AffineTransform& transform, const Size& size, const Color4B& color) = 0;
    // Solid triangles, three world points each (a trailing one or two are ignored); colour.a is the
    // final alpha. Lines and filled areas reach the backend as these.
    virtual void fillTriangles(const Vec2* points, size_t count, const Color4B& color) = 0;

    // Limits drawing to a rectangle in world points, intersected with the clip already in force.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    // A world point in target pixels (origin top-left, y down).
    virtual Vec2 pointToPixel(const Vec2& worldPoint) const = 0;
    // Pixels per point.
    virtual float getPixelScale() const = 0;
};

}  // namespace engine
