#pragma once
// --language CODE: the locale the game starts in, one of the codes of config/Locales.json.
#include <string>

#include "app/options.h"

namespace deflect::app {

// The content's locale config file.
inline constexpr const char* kLocalesFile = "config/Locales.json";

// Empty when `options` names no language or one the content has; otherwise what to tell the
// user, with the codes there are. Needs the content folder open.
std::string checkLanguageOption(const Options& options);

}  // namespace deflect::app
