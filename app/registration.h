#pragma once

namespace deflect::app {

// Registers every component type of every layer, once.
void registerAllTypes();

}  // namespace deflect::app
