#pragma once
// The hit test under a screen point: every graphic that takes hits (`raycastTarget`, under no
// group that lets touches through) whose rectangle holds the point, front to back: canvases
// from the highest sort order, within one the children before their parent and later siblings
// before earlier ones. Uses the last layout.
#include <vector>

#include "engine/math/types.h"

namespace engine {

class GameObject;
class Graphic;
class Scene;

struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
};

// Replaces `out` with the hits (reusing its storage).
void hitTestAll(const Scene& scene, Vec2 screenPoint, std::vector<UiHit>& out);

}  // namespace engine
