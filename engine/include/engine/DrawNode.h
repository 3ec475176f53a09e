#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {

// Lines and filled shapes in the node's own space, kept as solid triangles until cleared: what
// graphs and markers are drawn with. The node's opacity (with its parents') fades every shape.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // Forgets every shape drawn so far.
    void clear();

    // A straight line `width` points thick, centred on the segment, with square ends.
    void drawLine(const Vec2& from, const Vec2& to, float width, const Color4B& color);
    // Lines through the points in turn; each inner point gets a square as wide as the line, so a
    // bend leaves no notch.
    void drawPolyline(const std::vector<Vec2>& points, float width, const Color4B& color);
    // The area between a curve (points in rising x) and the horizontal line y = baseY.
    void drawFilledArea(const std::vector<Vec2>& curve, float baseY, const Color4B& color);
    // A solid upright rectangle between two corners.
    void drawSolidRect(const Vec2& corner, const Vec2& opposite, const Color4B& color);
    // A solid triangle.
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

    // Triangles held, over every colour.
    size_t getTriangleCount() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

private:
    // Triangles of one colour in drawing order; a new colour starts a new batch.
    struct Batch {
        Color4B color;
        std::vector<Vec2> points;
    };
    std::vector<Vec2>& batchFor(const Color4B& color);

    std::vector<Batch> batches_;
    // Reused by draw() so a frame allocates nothing once the shapes are known.
    std::vector<Vec2> world_;
};

}  // namespace engine
