/*
 * Writes the log lines for SavedDataController's two kinds of failure: a throwing listener, after
 * which the save still continues, and a failed write, after which SaveData returns false.
 */
#include "toolkit/core/saved_data_controller.h"

#include "engine/core/log.h"

namespace toolkit::detail {

void reportSaveListenerError(const std::exception& error, const engine::Component& controller) {
    engine::log::error(std::string("a listener of the save failed: ") + error.what(), &controller);
}

void reportSaveFailure(const std::string& error, const engine::Component& controller) {
    engine::log::error("saved data not written: " + error +
                           "; playing on with the data in memory, written again at the next save",
                       &controller);
}

}  // namespace toolkit::detail
