// engine-demo: a small window that shows the engine at work, with no game art.
//
//   engine-demo                                  a window; click the button
//   engine-demo --offscreen --frames N --screenshot FILE
//                                                N frames with no display, the last saved as PNG

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SdlApplication.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/View.h"

using namespace engine;

namespace {

const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Pictures are drawn here from code, one coverage function per shape, with a soft edge.
template <class Shape>
Texture* paint(int w, int h, Shape shape) {
    // Widening to size_t before multiplying keeps the byte count from being worked out in int. The
    // buffer holds four bytes a pixel, row after row with no padding, the same layout the index
    // below uses.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shape is sampled at the pixel's centre, so a 96 wide picture is asked for x from
            // 0.5 to 95.5, evenly about its middle at 48.
            Color4B c = shape(x + 0.5f, y + 0.5f);
            uint8_t* p = rgba.data() + (size_t(y) * w + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::createWithPixels(w, h, std::move(rgba));
}

// Turns a signed distance in pixels, positive inside the shape, into opacity over a one pixel
// ramp: -0.5 or less gives 0, 0 gives 127, 0.5 or more gives 255. The clamp comes before the cast
// because a float outside the byte's range has no defined conversion.
uint8_t edgeAlpha(float insideBy) {
    return uint8_t(std::clamp(insideBy + 0.5f, 0.0f, 1.0f) * 255);
}

Texture* coinTexture() {
    return paint(96, 96, [](float x, float y) {
        float d = std::hypot(x - 48, y - 48);
        // Only the outer rim, at radius 46, is softened; the ring between 34 and 40 changes colour
        // abruptly. The radius stays under the half width of 48, so the soft edge is not cut off
        // by the picture's border.
        uint8_t a = edgeAlpha(46 - d);
        if (d < 34) return Color4B(250, 206, 60, a);
        if (d < 40) return Color4B(214, 150, 30, a);
        return Color4B(250, 206, 60, a);
    });
}

Texture* checkerTexture() {
    return paint(96, 96, [](float x, float y) {
        // Squares are 24 pixels wide, four to a side, and light where column plus row is even: x
        // 30, y 10 gives 1 + 0, so that pixel is blue.
        bool light = (int(x) / 24 + int(y) / 24) % 2 == 0;
        return light ? Color4B(236, 240, 245, 255) : Color4B(70, 130, 200, 255);
    });
}

// Points to the right; mirrored, it points left.
Texture* arrowTexture() {
    return paint(120, 80, [](float x, float y) {
        // Within straight edges, the smallest of the distances to them tells how far inside a
        // point is. The shaft ends at 70 while the head starts at 66, and this overlap keeps a
        // faint seam from showing where they meet.
        float shaft = std::min({x - 4, 70 - x, y - 28, 52 - y});
        // The head's half height shrinks from 40 at x 66 to 0 at x 116, the tip.
        float head = std::min({x - 66, 40 - std::fabs(y - 40) - (x - 66) * 40.0f / 50.0f});
        head = std::min(head, 116 - x);
        // Taking the larger distance joins the two shapes: a point is inside the arrow if it is
        // inside either.
        return Color4B(230, 90, 80, edgeAlpha(std::max(shaft, head)));
    });
}

Texture* buttonTexture() {
    return paint(240, 80, [](float x, float y) {
        // A rounded rectangle: distance to the inner rectangle, minus the radius.
        float dx = std::max({20 - x, 0.0f, x - 220}), dy = std::max({20 - y, 0.0f, y - 60});
        // Points in the inner rectangle have dx and dy of 0 and come out 19.5 inside, fully
        // opaque; near a corner both count, which rounds it.
        float inside = 19.5f - std::hypot(dx, dy);
        // Green falls from 149 to 102 as y goes from 0.5 to 79.5, so it stays within a byte.
        uint8_t shade = uint8_t(150 - y * 0.6f);
        return Color4B(40, shade, 90, edgeAlpha(inside));
    });
}

class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        // The design size is set before the visible size is read, as the layout below is built
        // from that reading.
        director->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        director->setAnimationInterval(1.0 / 60);
        director->setClearColor(Color4B(0, 0, 0, 255));

        Scene* scene = Scene::create();
        Size visible = director->getVisibleSize();
        scene->addChild(LayerColor::create(Color4B(30, 34, 48, 255)));
        LayerColor* band = LayerColor::create(Color4B(255, 255, 255, 24), visible.width, 150);
        band->setPosition(Vec2(0, 40));
        scene->addChild(band);

        Label* title = Label::createWithTTF("Cash Clicker engine", BOLD_FONT, 44);
        title->enableOutline(Color4B(0, 0, 0, 255), 2);
        title->setPosition(Vec2(visible.width / 2, 580));
        scene->addChild(title);

        Sprite* coin = Sprite::createWithTexture(coinTexture());
        coin->setPosition(Vec2(160, 390));
        // The two moves cancel out, 160 to 360 and back, so the coin doesn't drift however often
        // they repeat.
        coin->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1.5f, Vec2(200, 0)), MoveBy::create(1.5f, Vec2(-200, 0)))));
        scene->addChild(coin);

        Sprite* checker = Sprite::createWithTexture(checkerTexture());
        checker->setPosition(Vec2(560, 390));
        checker->setRotation(20);
        // Scaling by dt makes the speed 45 degrees a second, a full turn in 8 seconds, whatever
        // the frame rate.
        checker->schedule([checker](float dt) { checker->setRotation(checker->getRotation() + 45 * dt); }, 0,
                          "spin");
        scene->addChild(checker);

        Sprite* right = Sprite::createWithTexture(arrowTexture());
        right->setPosition(Vec2(780, 430));
        scene->addChild(right);
        Sprite* left = Sprite::createWithTexture(arrowTexture());
        left->setFlippedX(true);
        left->setPosition(Vec2(780, 340));
        left->runAction(
            RepeatForever::create(Sequence::create(FadeTo::create(1, 60), FadeTo::create(1, 255))));
        scene->addChild(left);

        // The pressed face is the same picture, darker; the menu shows it while the button is held.
        Texture* face = buttonTexture();
        Sprite* pressed = Sprite::createWithTexture(face);
        pressed->setColor(Color3B(150, 150, 150));
        MenuItemSprite* button =
            MenuItemSprite::create(Sprite::createWithTexture(face), pressed, [this](Ref*) {
                // The counter label is created further down; the callback reaches it through this
                // when pressed, by which time it is set. The app must therefore outlive the
                // button.
                ++presses_;
                counter_->setString("Pressed " + std::to_string(presses_) +
                                    (presses_ == 1 ? " time" : " times"));
            });
        button->setPosition(Vec2(visible.width / 2, 130));
        Label* caption = Label::createWithTTF("Press me", BOLD_FONT, 30);
        caption->setPosition(Vec2(120, 40));  // the button's centre, in its own space
        button->addChild(caption, 10);
        Menu* menu = Menu::create(button);
        // With the menu at the origin, the button's position can be read as scene coordinates.
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);

        counter_ = Label::createWithTTF("Not pressed yet", FONT, 24, Size(400, 0), TextHAlignment::CENTER);
        counter_->setPosition(Vec2(visible.width / 2, 60));
        scene->addChild(counter_);

        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }

private:
    // Null until the scene is built. This plain pointer does not retain the label.
    Label* counter_ = nullptr;
    int presses_ = 0;
};

void usage() {
    std::fprintf(stderr,
                 "usage: engine-demo [--offscreen] [--frames N] [--screenshot FILE] [--size WxH]\n"
                 "  --offscreen        no display needed (SDL's offscreen driver, software renderer)\n"
                 "  --frames N         stop after N frames\n"
                 "  --screenshot FILE  save the last frame as PNG\n");
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 when the run succeeded but its screenshot was not saved,
// otherwise what the run returned.
int main(int argc, char** argv) {
    SdlApplication::Options options;
    options.title = "Engine demo";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value matches no branch that needs one and ends up in
        // the final else, reported as incomplete.
        bool hasValue = i + 1 < argc;
        if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            long frames = std::strtol(argv[++i], &end, 10);
            // A character left after the number, as in "12x", is refused; text with no digits
            // parses as 0 and is refused too.
            if (!end || *end || frames <= 0) {
                std::fprintf(stderr, "engine-demo: --frames wants a positive number, not '%s'\n", argv[i]);
                return 2;
            }
            options.frames = frames;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--size" && hasValue) {
            int w = 0, h = 0;
            // Both numbers must be read and be positive, so "640x" fails with one conversion. The
            // index has already moved on, so the message shows the value, not the option.
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "engine-demo: --size wants WIDTHxHEIGHT, not '%s'\n", argv[i]);
                return 2;
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "engine-demo: unknown or incomplete option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }

    // Declared before the platform, so the app is destroyed after it.
    DemoApp app;
    SdlApplication platform(options);
    int code = platform.run(app);
    // A failed run keeps its own code; the screenshot is checked only after a successful one.
    if (code == 0 && !options.screenshotPath.empty()) {
        if (!platform.wasScreenshotSaved()) {
            std::fprintf(stderr, "engine-demo: the screenshot was not saved\n");
            return 1;
        }
        std::printf("engine-demo: saved %s\n", options.screenshotPath.c_str());
    }
    return code;
}
