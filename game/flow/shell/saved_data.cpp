/*
 * Builds the typed keys and counted units of the saved record, and names the record's fields for
 * the engine's visitor.
 */
#include "game/flow/shell/saved_data.h"

#include <utility>

namespace game {

SavedDataTUType::SavedDataTUType(SavedDataTUCategory category, std::string idValue)
    : TUTypeStrId(category, std::move(idValue)) {}

SavedDataTU::SavedDataTU(SavedDataTUCategory category, std::string idValue, int countValue)
    : TransactionUnit(SavedDataTUType(category, std::move(idValue)), countValue) {}

SavedDataTU::SavedDataTU(SavedDataTUType typeValue, int countValue)
    : TransactionUnit(std::move(typeValue), countValue) {}

// These names and their order give the save file its form, so a change to either changes the file.
void SavedData::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "inventory", inventory);
    engine::visit(v, "vibrationEnabled", vibrationEnabled);
    engine::visit(v, "audioEnabled", audioEnabled);
}

}  // namespace game
