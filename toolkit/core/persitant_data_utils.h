#pragma once
// Records kept as JSON text files in the app's persistent data folder (engine/platform): one
// record a file, written whole and atomically, read back with the record's readData (see
// data_json.h).
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/core/data_json.h"

namespace toolkit {

struct PersitantDataUtils {
    // The data folder, "/", `subPath`.
    static std::string GetFullPersitantPath(std::string_view subPath);

    // Logs "Loading " and the full path, then reads the file as a T. Without a file, false and
    // no object. A file that cannot be read, or does not hold a T, gives false as well, after it
    // was moved aside (to <file>.corrupt1, .corrupt2, ...; one made earlier is never replaced)
    // and logged with its new name, so that what it held can be recovered.
    template <class T>
    static bool LoadData(std::string_view subPath, std::optional<T>& obj);

    // Replaces the file by `obj` as compact JSON: either the old or the new file is there at
    // every moment, whatever happens. False and why when it cannot be written; the old file is
    // then as it was.
    template <class T>
    static bool SaveData(std::string_view subPath, const T& obj, std::string& error);

    // Deletes the file if there is one; false and why when it is there and stays.
    static bool RemoveData(std::string_view subPath, std::string& error);

private:
    // The file's JSON; nothing when there is no file or it is unreadable (then set aside).
    static std::optional<engine::Json> loadJson(const std::string& path);
    static void setAside(const std::string& path, const std::string& why);
    static bool saveJson(std::string_view subPath, const DataJson& json, std::string& error);
};

template <class T>
bool PersitantDataUtils::LoadData(std::string_view subPath, std::optional<T>& obj) {
    obj.reset();
    const std::string path = GetFullPersitantPath(subPath);
    const std::optional<engine::Json> json = loadJson(path);
    if (!json) return false;
    try {
        T value{};
        data::readValue(*json, value);
        obj = std::move(value);
        return true;
    } catch (const DataError& e) {
        setAside(path, e.what());
    } catch (const engine::Json::exception& e) {
        setAside(path, e.what());
    }
    return false;
}

template <class T>
bool PersitantDataUtils::SaveData(std::string_view subPath, const T& obj, std::string& error) {
    return saveJson(subPath, data::writeValue(obj), error);
}

}  // namespace toolkit
