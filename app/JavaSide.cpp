/*
 * Forwards ad, page and photo requests to static methods of kActivityClass, while storeRectads
 * goes through the key-value store instead.
 */
#include "app/JavaSide.h"

#include "engine/Jni.h"
#include "engine/KeyValueStore.h"

namespace javaside {

void cacheInterstitial() {
    engine::Jni::callStaticVoid(kActivityClass, "cacheInterstitial", "()V");
}

void showInterstitial() {
    engine::Jni::callStaticVoid(kActivityClass, "showInterstitial", "()V");
}

void showMore() {
    engine::Jni::callStaticVoid(kActivityClass, "showMore", "()V");
}

void SaveImageAndroidJNI(bool saved) {
    engine::Jni::callStaticVoidBool(kActivityClass, "SaveImageAndroidJNI", saved);
}

void storeRectads(bool value) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool("rectads", value);
    // Flushed at once because the Java side reads the stored value, not this process's variables.
    store.flush();
}

}  // namespace javaside
