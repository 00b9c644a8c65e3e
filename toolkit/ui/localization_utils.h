#pragma once
// Looking a text up by key, with markers that show on screen what is missing: "" for no key,
// "#####" for no locale, "#key#" for a key the locale lacks.
#include <string>
#include <string_view>

#include "toolkit/ui/locale_def.h"

namespace toolkit::LocalizationUtils {

inline constexpr std::string_view noLocale = "#####";
inline constexpr std::string_view empty = "";

std::string Localize(const LocaleDef* locale, std::string_view key);
// The same into a buffer the caller keeps (no allocation once it has grown).
void LocalizeInto(const LocaleDef* locale, std::string_view key, std::string& out);

}  // namespace toolkit::LocalizationUtils
