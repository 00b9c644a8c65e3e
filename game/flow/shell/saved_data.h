#pragma once
// The game's saved record: the progression counts (level index, best score, banked currency)
// and the two player settings. In the save file, compact and in this order:
//   {"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""}],
//    "values":[3,57,120]},"vibrationEnabled":true,"audioEnabled":true}
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "toolkit/core/inventory.h"
#include "toolkit/core/tu_type_str_id.h"

namespace game {

enum class SavedDataTUCategory : std::int32_t {
    CURRENCY = 0,
    SKIN = 1,
    BEST_SCORE_DEFAULT = 10,
    PLAYER_LEVEL = 11,
};

struct SavedDataTUType : toolkit::TUTypeStrId<SavedDataTUCategory> {
    SavedDataTUType() = default;
    explicit SavedDataTUType(SavedDataTUCategory category, std::string idValue = "");

    // The banked currency.
    static const SavedDataTUType CURRENCY;
    // The best score of any run.
    static const SavedDataTUType BEST_SCORE_DEFAULT;
    // The zero-based index of the next level to play.
    static const SavedDataTUType LEVEL_IDX;
};

inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{
    SavedDataTUCategory::BEST_SCORE_DEFAULT};
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL};

struct SavedDataTU : toolkit::TransactionUnit<SavedDataTUType> {
    // A unit of a new key.
    SavedDataTU(SavedDataTUCategory category, std::string idValue, int countValue);
    SavedDataTU(SavedDataTUType typeValue, int countValue);
};

struct SavedDataTUList : toolkit::TransactionUnitList<SavedDataTU> {};

struct SavedDataInventory : toolkit::Inventory<SavedDataTUType> {};

struct SavedData {
    SavedDataInventory inventory;
    bool vibrationEnabled = true;
    bool audioEnabled = true;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace game
