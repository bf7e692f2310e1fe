// GameApplication: the process's application object. The native entry
// creates it once; the engine keeps it for the life of the process and calls
// its hooks on the engine thread.
#pragma once

#include "engine/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Sets up the GL view and the 1024 x 768 design board and runs the start
    // screen as the first scene.
    bool applicationDidFinishLaunching() override;
    // Stops the render loop, then pauses the music and every effect.
    void applicationDidEnterBackground() override;
    // Restarts the render loop, then resumes the music and every effect.
    void applicationWillEnterForeground() override;
    // 8 bits each of red, green, blue and alpha, depth 24, stencil 8.
    void initGLContextAttrs() override;
};
