#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createObject<DrawNode>();
}

void DrawNode::clear() {
    batches_.clear();
}

std::vector<Vec2>& DrawNode::batchFor(const Color4B& color) {
    if (batches_.empty() || batches_.back().color != color) batches_.push_back(Batch{color, {}});
    return batches_.back().points;
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    if (color.a == 0) return;
    std::vector<Vec2>& points = batchFor(color);
    points.insert(points.end(), {a, b, c});
}

void DrawNode::drawSolidRect(const Vec2& corner, const Vec2& opposite, const Color4B& color) {
    const Vec2 b(opposite.x, corner.y), d(corner.x, opposite.y);
    drawTriangle(corner, b, opposite, color);
    drawTriangle(corner, opposite, d, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, float width, const Color4B& color) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (width <= 0) return;
    const float half = width * 0.5f;
    // Along the line and across it, each half a width long; a point gets a square.
    Vec2 along(half, 0), across(0, half);
    if (length > 0) {
        along = Vec2(dx / length * half, dy / length * half);
        across = Vec2(-along.y, along.x);
    }
    const Vec2 a = from - along - across, b = to + along - across;
    const Vec2 c = to + along + across, d = from - along + across;
    drawTriangle(a, b, c, color);
    drawTriangle(a, c, d, color);
}

void DrawNode::drawPolyline(const std::vector<Vec2>& points, float width, const Color4B& color) {
    if (points.size() == 1) drawLine(points[0], points[0], width, color);
    for (size_t i = 1; i < points.size(); ++i) {
        // Square ends would overshoot the curve's first and last points; only inner joints get them.
        const float dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0) continue;
        const Vec2 across(-dy / length * width * 0.5f, dx / length * width * 0.5f);
        const Vec2 a = points[i - 1] - across, b = points[i] - across;
        const Vec2 c = points[i] + across, d = points[i - 1] + across;
        drawTriangle(a, b, c, color);
        drawTriangle(a, c, d, color);
        if (i + 1 < points.size()) {
            const float half = width * 0.5f;
            drawSolidRect(points[i] - Vec2(half, half), points[i] + Vec2(half, half), color);
        }
    }
}

void DrawNode::drawFilledArea(const std::vector<Vec2>& curve, float baseY, const Color4B& color) {
    for (size_t i = 1; i < curve.size(); ++i) {
        const Vec2& p = curve[i - 1];
        const Vec2& q = curve[i];
        drawTriangle(Vec2(p.x, baseY), p, q, color);
        drawTriangle(Vec2(p.x, baseY), q, Vec2(q.x, baseY), color);
    }
}

size_t DrawNode::getTriangleCount() const {
    size_t count = 0;
    for (const Batch& batch : batches_) count += batch.points.size() / 3;
    return count;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) {
    if (opacity <= 0) return;
    const float fade = std::clamp(opacity, 0.0f, 1.0f);
    for (const Batch& batch : batches_) {
        world_.resize(batch.points.size());
        for (size_t i = 0; i < batch.points.size(); ++i) world_[i] = worldTransform.apply(batch.points[i]);
        Color4B color = batch.color;
        color.a = static_cast<uint8_t>(std::lround(float(color.a) * fade));
        if (color.a == 0) continue;
        renderer.fillTriangles(world_.data(), world_.size(), color);
    }
}

}  // namespace engine
