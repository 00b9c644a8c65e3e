#pragma once
// Records kept as JSON text files in the app's persistent data folder (engine/platform): one
// record a file, written whole and atomically through the record's field declarations (see
// engine/core/fields.h and readSavedRecord in engine/core/json_reader.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/json_file.h"

namespace toolkit {

struct PersitantDataUtils {
    // The data folder, "/", `subPath`.
    static std::string GetFullPersitantPath(std::string_view subPath);

    // Logs "Loading " and the full path, then reads the file as a T. Without a file, false and
    // no object. A file that cannot be read, or does not hold a T, gives false as well, after it
    // was moved aside (to <file>.corrupt1, .corrupt2, ...; one made earlier is never replaced)
    // and logged with its new name, so that what it held can be recovered.
    template <engine::Record T>
    static bool LoadData(std::string_view subPath, std::optional<T>& obj);

    // Replaces the file by `obj` as compact JSON: either the old or the new file is there at
    // every moment, whatever happens. False and why when it cannot be written; the old file is
    // then as it was.
    template <engine::Record T>
    static bool SaveData(std::string_view subPath, const T& obj, std::string& error);

    // Deletes the file if there is one; false and why when it is there and stays.
    static bool RemoveData(std::string_view subPath, std::string& error);

private:
    // The file's JSON; nothing when there is no file or it is unreadable (then set aside).
    static std::optional<engine::Json> loadJson(const std::string& path);
    static void setAside(const std::string& path, const std::string& why);
    // Reads the file's record with `visitFields`; false when it does not hold one (set aside).
    static bool readRecord(std::string_view subPath,
                           const std::function<void(engine::FieldVisitor&)>& visitFields);
    static bool writeRecord(std::string_view subPath,
                            const std::function<void(engine::FieldVisitor&)>& visitFields,
                            std::string& error);
};

template <engine::Record T>
bool PersitantDataUtils::LoadData(std::string_view subPath, std::optional<T>& obj) {
    obj.reset();
    T value{};
    if (!readRecord(subPath, [&](engine::FieldVisitor& v) { value.visitFields(v); })) return false;
    // Every record loaded from a file passes here before it is used.
    obj = std::move(value);
    return true;
}

template <engine::Record T>
bool PersitantDataUtils::SaveData(std::string_view subPath, const T& obj, std::string& error) {
    T fields = obj;  // the declarations take their fields by reference
    return writeRecord(
        subPath, [&](engine::FieldVisitor& v) { fields.visitFields(v); }, error);
}

}  // namespace toolkit
