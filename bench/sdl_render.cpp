// How long the software renderer takes to draw a busy 960 x 640 frame: the offscreen mode (tests,
// screenshots, machines without a display) should keep well under a 60 Hz frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/View.h"

using namespace engine;

namespace {

// Builds the coin picture pixel by pixel: each pixel has the same colour, and only alpha tells
// inside from outside, so the edge is hard, with no half-transparent rim.
Texture* disc(int size) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, hence the 0.5, which keeps the disc symmetric.
            // With size 64, r is 32: pixel (0, 0) gives 31.5² + 31.5² = 1984.5, over 1024, so
            // alpha 0; pixel (32, 0) gives 0.25 + 992.25 = 992.5, so 255.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            uint8_t* p = rgba.data() + (size_t(y) * size + x) * 4;
            p[0] = 250, p[1] = 200, p[2] = 60, p[3] = dx * dx + dy * dy < r * r ? 255 : 0;
        }
    return Texture::createWithPixels(size, size, std::move(rgba));
}

// A frame like the game's busiest: a background, `sprites` coins (every third one turned and
// faded) and a few labels, drawn by the director into a software target.
void BM_SoftwareFrame(benchmark::State& state) {
    const int sprites = int(state.range(0));
    ScopedAutoreleasePool pool;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends this wrapper's life before the SDL renderer and surface it was
        // built on are destroyed below.
        SdlRenderer renderer(sdl, surface);
        renderer.setPresentEnabled(false);
        Director* director = Director::getInstance();
        View* view = View::create("bench");
        view->setFrameSize(Size(960, 640));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        director->setView(view);
        director->setRenderer(&renderer);

        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 34, 48, 255)));
        Texture* coin = disc(64);
        for (int i = 0; i < sprites; ++i) {
            Sprite* sprite = Sprite::createWithTexture(coin);
            // The two strides scatter the coins the same way on every run and keep their positions
            // within x 40 to 919 and y 40 to 599. Coin 24 lands at x = 40 + 888 % 880 = 48 and y =
            // 40 + 1272 % 560 = 192.
            sprite->setPosition(Vec2(float(40 + (i * 37) % 880), float(40 + (i * 53) % 560)));
            if (i % 3 == 0) {
                // Coin 3 is turned by 21 and coin 6 by 42; coin 0 gets 0, so it is only faded.
                sprite->setRotation(float(i * 7 % 360));
                sprite->setOpacity(180);
            }
            scene->addChild(sprite);
        }
        for (int i = 0; i < 4; ++i) {
            Label* label = Label::createWithTTF("1,234,567 Cash",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 32);
            label->enableOutline(Color4B(0, 0, 0, 255), 2);
            label->setPosition(Vec2(480, float(100 + i * 140)));
            scene->addChild(label);
        }
        director->runWithScene(scene);
        director->stepFrame(1.0f / 60);  // uploads the textures once
        for (auto _ : state) director->stepFrame(1.0f / 60);
        // An item is one frame, so the items per second reported are frames per second.
        state.SetItemsProcessed(state.iterations());
        // The director was given a pointer to the local renderer, so it must go before the block
        // ends. The library may call this function several times, and each call then sets up its
        // own director.
        Director::destroyInstance();
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The HUD's case: labels whose text changes every frame (money, income, combo) are laid out,
// painted and uploaded again each frame.
void BM_ChangingLabels(benchmark::State& state) {
    const int labels = int(state.range(0));
    ScopedAutoreleasePool pool;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderer renderer(sdl, surface);
        renderer.setPresentEnabled(false);
        Director* director = Director::getInstance();
        director->setRenderer(&renderer);
        Scene* scene = Scene::create();
        std::vector<Label*> shown;
        for (int i = 0; i < labels; ++i) {
            Label* label =
                Label::createWithTTF("0", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 36);
            label->enableOutline(Color4B(0, 0, 0, 255), 2);
            label->setPosition(Vec2(480, float(60 + i * 100)));
            scene->addChild(label);
            shown.push_back(label);
        }
        director->runWithScene(scene);
        long long money = 1234567;
        for (auto _ : state) {
            // A new amount each frame means no frame repeats the previous text. The first is
            // 1246912; from the 711th frame (10011862) the text is one digit longer.
            money += 12345;
            for (Label* label : shown) label->setString(std::to_string(money) + " Cash");
            director->stepFrame(1.0f / 60);
        }
        state.SetItemsProcessed(state.iterations());
        Director::destroyInstance();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ChangingLabels)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
