/*
 * Ties the keys of the locale assets to struct members; the strings must match the JSON, so
 * changing one means changing the data too.
 */
#include "toolkit/ui/locale_def.h"

#include "engine/core/assets.h"
#include "engine/core/fields.h"

namespace toolkit {

void LocaleDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "language", language);
    engine::visit(v, "languageCode", languageCode);
    engine::visit(v, "keys", keys);
    engine::visit(v, "rightToLeft", rightToLeft);
}

void LocalesList::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "locales", locales);
}

}  // namespace toolkit
