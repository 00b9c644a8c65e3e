#pragma once
// The key-value preference store: small settings that outlive the app (an A/B cohort, a last
// choice), each an int, a float or a string under a key.
//
// Kept in one JSON object in a file (the app's own store: "prefs.json" in the data folder),
// written atomically at every change. A file that cannot be read, or holds anything but an
// object of ints, floats and strings, is moved aside as <file>.corrupt1 (then .corrupt2, and
// so on: an earlier one is never overwritten) and logged, and the store starts empty.
// A change that cannot be written stays in memory and is written again with the next change;
// its setter returns false, and the first failure of a row of them is logged.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Scene;

class Preferences {
public:
    // Loads the file (a missing one is an empty store).
    explicit Preferences(std::filesystem::path file);

    // A missing key, or one holding another type, reads as `fallback`.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // True when the change is on disk. A value JSON cannot hold (a float that is not finite,
    // text that is not UTF-8) is refused with a warning and changes nothing.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool deleteKey(std::string_view key);
    bool deleteAll();

    const std::filesystem::path& file() const { return file_; }
    size_t size() const { return values_.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    void load();
    void setAside(const std::string& why);
    bool set(std::string_view key, Value value);
    bool save();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool failing_ = false;  // the last write failed
};

// The scene's store: its `Preferences` service (not owned) when whoever built the scene
// installed one, else the app's own store in the data folder, which the scene owns: loaded on
// first use (again after the folder changes) and kept until the scene's objects are gone.
Preferences& preferences(Scene& scene);
// The app's store's file: "prefs.json" in the data folder.
std::filesystem::path preferencesFile();

}  // namespace engine
