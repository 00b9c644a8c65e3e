/*
 * Loading runs in two stages, file to JSON in loadJson and JSON to fields in readRecord; a failure
 * in either goes through setAside, and the caller sees only false. Saving runs the other way,
 * fields to text and then text to file, and reports why it failed through `error`. The header's
 * templates pass each record as a callback that visits its fields, so nothing here depends on the
 * record's type.
 */
#include "toolkit/core/persitant_data_utils.h"

#include <filesystem>

#include "engine/core/json_reader.h"
#include "engine/core/json_writer.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"

namespace toolkit {

std::string PersitantDataUtils::GetFullPersitantPath(std::string_view subPath) {
    return engine::dataFilePath(subPath).string();
}

std::optional<engine::Json> PersitantDataUtils::loadJson(const std::string& path) {
    engine::log::info("Loading " + path);
    std::error_code ec;
    // Looks at the entry itself without following links, so a link whose target is gone still
    // counts as present and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    std::string error;
    const std::optional<std::string> text = engine::readFile(path, error);
    if (!text) {
        setAside(path, error);
        return std::nullopt;
    }
    std::optional<engine::Json> json = engine::parseJson(*text, error);
    if (!json) setAside(path, error);
    return json;
}

void PersitantDataUtils::setAside(const std::string& path, const std::string& why) {
    const std::string what = "saved data " + path + " unreadable (" + why + ")";
    std::string reason;
    if (const auto aside = engine::setAsideUnreadable(path, reason))
        engine::log::error(what + ": moved aside to " + aside->string());
    else
        engine::log::error(what + " and cannot be moved aside: " + reason);
}

bool PersitantDataUtils::readRecord(std::string_view subPath,
                                    const std::function<void(engine::FieldVisitor&)>& visitFields) {
    const std::string path = GetFullPersitantPath(subPath);
    const std::optional<engine::Json> json = loadJson(path);
    if (!json) return false;
    std::string error;
    if (engine::readSavedRecord(*json, visitFields, error)) return true;
    // Well-formed JSON can still fail to fit the record's fields; it is moved aside too, so that a
    // later save to this path does not replace it.
    setAside(path, error);
    return false;
}

bool PersitantDataUtils::writeRecord(std::string_view subPath,
                                     const std::function<void(engine::FieldVisitor&)>& visitFields,
                                     std::string& error) {
    const std::string path = GetFullPersitantPath(subPath);
    std::string text;
    try {
        // The whole text is built before the file is touched: dump throws on a string that is not
        // valid UTF-8, and the old file then stays as it was.
        text = engine::writeRecord(visitFields).dump();
    } catch (const engine::OrderedJson::exception& e) {
        error = "cannot write " + path + ": " + e.what();
        return false;
    }
    return engine::writeFile(path, text, error);
}

bool PersitantDataUtils::RemoveData(std::string_view subPath, std::string& error) {
    return engine::deleteFile(GetFullPersitantPath(subPath), error);
}

}  // namespace toolkit
