#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

// A renderer that writes down what it is asked to draw, in world points, for tests with no window.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        enum Kind { TEXTURE, FILL, TRIANGLES } kind;
        engine::TextureQuad quad;  // TEXTURE
        engine::Color4B fill;      // FILL, TRIANGLES
        engine::AffineTransform transform;
        engine::Size size;
        // The clip in force when the call was made (empty size: none).
        engine::Rect clip;
        // TRIANGLES: their corners in world points, three a triangle.
        std::vector<engine::Vec2> points;
        // Where the quad's corners (0,0) and (size) land in world points.
        engine::Vec2 bottomLeft() const { return transform.apply(engine::Vec2::ZERO); }
        engine::Vec2 topRight() const { return transform.apply(engine::Vec2(size.width, size.height)); }
    };

    void beginFrame(const engine::Color4B&) override { calls.clear(); }
    void endFrame() override {}
    void drawTexture(const engine::TextureQuad& quad) override {
        Call call{Call::TEXTURE, quad, {}, quad.transform, quad.size, currentClip(), {}};
        calls.push_back(call);
    }
    void fillRect(const engine::AffineTransform& transform, const engine::Size& size,
                  const engine::Color4B& color) override {
        calls.push_back(Call{Call::FILL, {}, color, transform, size, currentClip(), {}});
    }
    void fillTriangles(const engine::Vec2* points, size_t count, const engine::Color4B& color) override {
        Call call{Call::TRIANGLES, {}, color, engine::AffineTransform::IDENTITY, {}, currentClip(), {}};
        call.points.assign(points, points + count);
        calls.push_back(call);
    }
    void pushClip(const engine::Rect& rect) override {
        engine::Rect clip = rect;
        if (!clips.empty()) {
            const engine::Rect& outer = clips.back();
            float x0 = std::max(outer.getMinX(), rect.getMinX()),
                  y0 = std::max(outer.getMinY(), rect.getMinY());
            float x1 = std::min(outer.getMaxX(), rect.getMaxX()),
                  y1 = std::min(outer.getMaxY(), rect.getMaxY());
            clip = engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        clips.push_back(clip);
        ++clipPushes;
    }
    void popClip() override {
        if (!clips.empty()) clips.pop_back();
    }
    engine::Vec2 pointToPixel(const engine::Vec2& p) const override { return p; }
    float getPixelScale() const override { return 1; }

    engine::Rect currentClip() const { return clips.empty() ? engine::Rect() : clips.back(); }

    std::vector<Call> calls;
    std::vector<engine::Rect> clips;
    int clipPushes = 0;
};

// Draws a node tree from the world origin.
inline void drawTree(engine::Node* root, RecordingRenderer& renderer) {
    renderer.beginFrame(engine::Color4B::BLACK);
    root->visit(renderer, engine::AffineTransform::IDENTITY, 1.0f);
    renderer.endFrame();
}
