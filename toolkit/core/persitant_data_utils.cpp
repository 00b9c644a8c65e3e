#include "toolkit/core/persitant_data_utils.h"

#include <filesystem>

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

bool PersitantDataUtils::saveJson(std::string_view subPath, const DataJson& json,
                                  std::string& error) {
    const std::string path = GetFullPersitantPath(subPath);
    std::string text;
    try {
        text = json.dump();
    } catch (const DataJson::exception& e) {
        error = "cannot write " + path + ": " + e.what();
        return false;
    }
    return engine::writeFile(path, text, error);
}

bool PersitantDataUtils::RemoveData(std::string_view subPath, std::string& error) {
    return engine::deleteFile(GetFullPersitantPath(subPath), error);
}

}  // namespace toolkit
