// SDL_mixer set-up shared by the two audio backends: the desktop one plays
// through it, the silent one only decodes clips to learn their lengths.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::detail {

// Opens the mixer (counted: every successful open needs one closeMixer).
// driver names an SDL audio driver ("dummy" needs no sound device); null
// lets SDL choose. False if no device could be opened.
bool openMixer(const char* driver);
void closeMixer();

// Decodes a whole sound file (WAV, MP3, OGG) for the open mixer; null if it
// cannot be read.
Mix_Chunk* loadChunk(const std::string& path);

// Length in seconds of a chunk decoded by the open mixer.
double chunkSeconds(const Mix_Chunk& chunk);

}  // namespace engine::detail
