#pragma once

namespace engine {

// The game's entry points called by the platform loop. One application exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Set everything up and show the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was hidden or minimised.
    virtual void applicationDidEnterBackground() = 0;
    // The window is back.
    virtual void applicationWillEnterForeground() = 0;

    // The application alive now, or null.
    static Application* getInstance();
};

}  // namespace engine
