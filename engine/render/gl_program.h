#pragma once
// Compiling and linking GLES 3.0 shader programs. Needs a current context.
#include <cstdint>
#include <string>

namespace engine {

// The linked program's GL name, or 0 when a shader does not compile or the program does not
// link; the first such message goes to `error` (left alone when it already holds one).
uint32_t buildGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine
