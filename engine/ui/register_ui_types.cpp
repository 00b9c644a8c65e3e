#include "engine/ui/register_ui_types.h"

#include "engine/core/type_registry.h"

namespace engine {

void registerUiTypes() {
    [[maybe_unused]] ComponentTypes& types = componentTypes();
}

}  // namespace engine
