#pragma once

namespace engine {

// Registers AudioSource and AudioListener for data files.
void registerAudioTypes();

}  // namespace engine
