#include "game/flow/shell/saved_data.h"

#include <utility>

namespace game {

SavedDataTUType::SavedDataTUType(SavedDataTUCategory category, std::string idValue)
    : TUTypeStrId(category, std::move(idValue)) {}

SavedDataTU::SavedDataTU(SavedDataTUCategory category, std::string idValue, int countValue)
    : TransactionUnit(SavedDataTUType(category, std::move(idValue)), countValue) {}

SavedDataTU::SavedDataTU(SavedDataTUType typeValue, int countValue)
    : TransactionUnit(std::move(typeValue), countValue) {}

void writeData(toolkit::DataJson& json, const SavedData& data) {
    json["inventory"] = toolkit::data::writeValue(data.inventory);
    json["vibrationEnabled"] = data.vibrationEnabled;
    json["audioEnabled"] = data.audioEnabled;
}

void readData(const engine::Json& json, SavedData& data) {
    toolkit::data::expectObject(json);
    toolkit::data::readMember(json, "inventory", data.inventory);
    toolkit::data::readMember(json, "vibrationEnabled", data.vibrationEnabled);
    toolkit::data::readMember(json, "audioEnabled", data.audioEnabled);
}

}  // namespace game
