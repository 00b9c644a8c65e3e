/*
 * Keeps typed settings in a map in memory and writes the whole map to a JSON file when it changes.
 * The constructor loads the file, the getters read only memory, and the setters pass through
 * set(), which checks the key, updates the map and calls save(). failing_ ties the writers
 * together: while it is set, even a call that changes nothing tries the write again. preferences()
 * picks the store a scene uses.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <optional>

#include "engine/core/json_file.h"
#include "engine/core/json_reader.h"
#include "engine/core/json_writer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

constexpr std::string_view kPreferencesFile = "prefs.json";

// Text JSON can carry (UTF-8).
bool isJsonText(std::string_view text) {
    // Serialising is what checks the bytes: dump() throws on invalid UTF-8, and its result is
    // thrown away.
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void Preferences::load() {
    values_.clear();
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone goes on to readFile
    // instead of passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string error;
    const auto text = readFile(file_, error);
    if (!text) return setAside(error);
    const auto json = parseJson(*text, error);
    if (!json) return setAside(error);
    // The file is one object: the entries, by key.
    std::map<std::string, Value, std::less<>> read;
    // Entries are read into a local map, so a record that fails halfway leaves nothing of itself
    // in values_.
    if (!readSavedRecord(
            *json, [&](FieldVisitor& v) { visitEntries(v, read); }, error))
        return setAside(error);
    values_ = std::move(read);
}

// The store keeps its path whether or not the move works, so the next change is saved to that same
// path.
void Preferences::setAside(const std::string& why) {
    values_.clear();
    const std::string what = "preferences " + file_.string() + " unreadable (" + why + ")";
    std::string reason;
    if (const auto aside = setAsideUnreadable(file_, reason))
        log::error(what + ": moved aside to " + aside->string() + ", starting empty");
    else
        log::error(what + " and cannot be moved aside: " + reason + "; starting empty");
}

int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    // get_if gives null for another type, which joins the missing key in one test: a key set with
    // setInt reads as the fallback through getFloat.
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::setInt(std::string_view key, int value) {
    return set(key, value);
}

bool Preferences::setFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity. Refusing here, before set(), leaves the key's old value in
    // place.
    if (!std::isfinite(value)) {
        log::warning("preferences: " + std::string(key) + ": " + std::to_string(value) +
                     " is not a finite number; not stored");
        return false;
    }
    return set(key, value);
}

bool Preferences::setString(std::string_view key, std::string_view value) {
    if (!isJsonText(value)) {
        log::warning("preferences: " + std::string(key) + ": the text is not UTF-8; not stored");
        return false;
    }
    return set(key, std::string(value));
}

bool Preferences::set(std::string_view key, Value value) {
    if (!isJsonText(key)) {
        log::warning("preferences: a key that is not UTF-8; not stored");
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value && !failing_) {
        // The file already holds this value, so no write is needed. Variants compare by type as
        // well: int 1 replaced by float 1 counts as a change and is saved.
        return true;
    } else {
        it->second = std::move(value);
    }
    return save();
}

bool Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // A missing key needs no write, unless an earlier save failed; then the file is behind the map
    // and this call is another chance to catch up.
    if (it == values_.end()) return !failing_ || save();
    values_.erase(it);
    return save();
}

bool Preferences::deleteAll() {
    values_.clear();
    return save();
}

// Each save writes the full map, so one success also stores the changes that earlier failures left
// in memory only.
bool Preferences::save() {
    const OrderedJson json = writeRecord([this](FieldVisitor& v) { visitEntries(v, values_); });
    std::string error;
    if (!writeFile(file_, json.dump(2) + "\n", error)) {
        if (!failing_) log::error("preferences not saved: " + error);
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

std::filesystem::path preferencesFile() {
    return dataFilePath(kPreferencesFile);
}

namespace {

// The app's store for a scene built without one.
struct ScenePreferences {
    std::optional<Preferences> store;
};

}  // namespace

Preferences& preferences(Scene& scene) {
    // Looked up at each call, so an installed service wins even after the scene has made its own
    // store.
    if (Preferences* installed = scene.service<Preferences>()) return *installed;
    std::optional<Preferences>& store = scene.local<ScenePreferences>().store;
    const auto file = preferencesFile();
    // A changed data folder gives another path; emplace then destroys the old store, with any
    // change it could not save, and loads the new file.
    if (!store || store->file() != file) store.emplace(file);
    return *store;
}

}  // namespace engine
