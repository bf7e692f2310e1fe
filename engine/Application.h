// Application: the process's one application object. The game derives from
// it; constructing it registers it, and the host then calls the hooks.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval);
    virtual void initGLContextAttrs() {}

private:
    static Application* instance_;
};

}  // namespace engine
