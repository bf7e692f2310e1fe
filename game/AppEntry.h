// The library's native entry: the engine's Java glue calls it once when the
// library is loaded. It logs its own name to the Android log (tag "main")
// and creates the process's GameApplication.
#pragma once

#include <jni.h>

extern "C" void ombrisk_android_app_init(JNIEnv* env);
