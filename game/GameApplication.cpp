/*
 * Connects the engine's lifecycle hooks to the game: launching prepares the Director's view and
 * frame rate and starts the first scene, while the background and foreground hooks undo each
 * other. The object holds no state of its own; everything goes through the Director and Audio
 * singletons, so the host's relaunch can call the launch hook again on the same object.
 */
#include "game/GameApplication.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "screens/StartScreen.h"

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    engine::GLView* view = director.getOpenGLView();
    if (view == nullptr) {
        view = engine::GLView::create("Ombrisk");
        director.setOpenGLView(view);
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    if (view != nullptr)
        view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    if (engine::Scene* scene = StartScreen::createScene()) director.runWithScene(scene);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio& audio = engine::Audio::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio& audio = engine::Audio::instance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

// Has to run before applicationDidFinishLaunching(), as the host arranges, because that hook may
// create the view these attributes are meant for.
void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}
