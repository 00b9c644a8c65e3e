#pragma once
// A section template: its root carries a Section component.
#include "engine/core/asset_ref.h"

namespace engine {
class Template;
}

namespace game {

using SectionTemplate = engine::AssetRef<engine::Template>;

}  // namespace game
