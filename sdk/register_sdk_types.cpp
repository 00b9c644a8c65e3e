#include "sdk/register_sdk_types.h"

#include "engine/core/type_registry.h"

namespace sdk {

void registerSdkTypes() {
    [[maybe_unused]] engine::ComponentTypes& types = engine::componentTypes();
}

}  // namespace sdk
