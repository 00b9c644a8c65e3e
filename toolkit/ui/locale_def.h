#pragma once
// A locale: the texts of one device language by key, and the list of the game's locales (the
// first is the default). Configuration assets:
//
//   locales/fr.json: {"language": "French", "languageCode": "FR",
//                     "keys": {"keys": ["play"], "values": ["Jouer"]}}
//   locales/ar.json: {..., "rightToLeft": true}
//   config/Locales.json: {"locales": ["locales/en.json", "locales/fr.json"]}
#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/platform/system_language.h"
#include "toolkit/core/serializable_dictionary.h"

namespace engine {
class FieldVisitor;
}

namespace toolkit {

using KeysDic = SerializableDictionary<std::string, std::string>;

struct LocaleDef {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    std::string languageCode;  // shown on the debug language buttons
    KeysDic keys;
    // Written right to left: the screens mirror the elements marked to read from the right.
    bool rightToLeft = false;

    void visitFields(engine::FieldVisitor& v);
};

struct LocalesList {
    std::vector<engine::AssetRef<LocaleDef>> locales;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace toolkit
