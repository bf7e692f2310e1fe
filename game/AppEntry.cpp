#include "game/AppEntry.h"

#include <new>

#include "engine/Log.h"
#include "game/GameApplication.h"

extern "C" void ombrisk_android_app_init(JNIEnv*) {
    engine::androidLog(engine::AndroidLogPriority::Debug, "main", "%s", __func__);
    // Registers itself with the engine, which keeps it for the life of the
    // process; the game never deletes it.
    new GameApplication();
}
