// Every scene change of the game: a replace of the running scene through a
// 0.5 s fade (never a push).
#pragma once

namespace engine {
class Scene;
}

constexpr float kSceneFadeSeconds = 0.5f;

// Fades to `scene`. A null scene changes nothing and returns false.
bool fadeToScene(engine::Scene* scene);
