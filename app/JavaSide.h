// The game's calls to the app's Java side, and the one stored key it reads.
//
// Each call looks up a static method of the app activity class by name and
// signature at the moment of the call (nothing is cached). A missing class
// or method makes the call do nothing: the lookup's pending Java exception is
// cleared and its local references released, so the next call is unharmed.
// Nothing is returned to the game and no call waits for the Java side.
#pragma once

namespace javaside {

constexpr const char* kActivityClass = "com/tavik/Quillaverne/AppActivity";

// Preloads an interstitial ad ("()V").
void cacheInterstitial();
// Shows the preloaded interstitial ad ("()V").
void showInterstitial();
// Opens the maker's more-games page ("()V").
void showMore();
// Hands a saved room photo to the gallery ("(Z)V").
void SaveImageAndroidJNI(bool saved);

// Stores "rectads" in the key-value store and flushes it. The Java side reads
// it: false while a screen or level plays, true while the quit overlay is up.
void storeRectads(bool value);

}  // namespace javaside
