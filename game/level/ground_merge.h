#pragma once
// The render side of the ground merge.
#include <memory>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// The shared material of the first active renderer on `graphic` or below it (its own object
// first), or null.
std::shared_ptr<engine::Material> sharedMaterialOf(const engine::GameObject& graphic);

}  // namespace game
