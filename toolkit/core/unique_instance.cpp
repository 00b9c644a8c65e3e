/*
 * Supplies the duplicate warning of UniqueInstance, with the type's name made readable.
 */
#include "toolkit/core/unique_instance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace toolkit::detail {

std::string fullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with std::free, not
    // delete. On failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void warnDuplicateInstance(const std::type_info& type, const engine::EngineObject* context) {
    engine::log::warning("There is more than one instance of type " + fullTypeName(type), context);
}

}  // namespace toolkit::detail
