#pragma once

namespace game {

// Registers every component type the game's content may name, of every layer (engine, toolkit
// and game), once. The program, the development tools and the tests all register through this
// one entry, so a type cannot be known to one of them and missing from another.
void registerGameTypes();

}  // namespace game
