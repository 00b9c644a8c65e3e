#pragma once
// --language CODE: the locale the game starts in, one of the codes of config/Locales.json.
#include <string>
#include <vector>

#include "app/options.h"

namespace deflect::app {

// The content's locale config file.
inline constexpr const char* kLocalesFile = "config/Locales.json";

// The codes of the content's locales in list order; empty, with why, when the list does not
// load. Needs the content folder open.
std::vector<std::string> shippedLanguageCodes(std::string& error);

// Empty when `options` names no language or one the content has; otherwise what to tell the
// user, with the codes there are. Needs the content folder open.
std::string checkLanguageOption(const Options& options);

}  // namespace deflect::app
