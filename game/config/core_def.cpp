/*
 * Lists the fields of the configuration records for a visitor and picks the level band for a level
 * index. The visit of CoreDef hands on the nested records, each under its own name. GetLevel walks
 * the bands in list order, so reordering them changes which indices each one serves.
 */
#include "game/config/core_def.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/math_fields.h"
#include "game/config/play_limits.h"

namespace game {

void PlayerDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "prefab", prefab);
    // The limits start at 0.01, so a maximum speed of 0 is out of range.
    engine::visit(v, "maxMoveSpeed", maxMoveSpeed, kSpeedLimits);
    engine::visit(v, "moveSpeedCurve", moveSpeedCurve);
    engine::visit(v, "respawnProtectionDuration", respawnProtectionDuration);
}

void CoreCurrenciesDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "currencyMultiplier", currencyMultiplier);
}

void BulletsDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "material", material);
    engine::visit(v, "trailColor", trailColor);
}

void LevelDef::visitFields(engine::FieldVisitor& v) {
    // Every section of a level is drawn at its warm-up: a few make a level (six at most shipped).
    constexpr engine::Limits<int> kSectionCountLimits{1, 100};
    // A width of at least 1 matters to GetLevel: a band of width 0 would be passed over whenever
    // another band follows it.
    engine::visit(v, "levelCount", levelCount, kCountLimits);
    engine::visit(v, "sectionCount", sectionCount, kSectionCountLimits);
    engine::visit(v, "randomDiffPool", randomDiffPool);
    engine::visit(v, "randomDiffPoolAlt", randomDiffPoolAlt);
    engine::visit(v, "forcedSections", forcedSections);
}

void CoreDef::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "player", player);
    engine::visit(v, "sectionEndingDuration", sectionEndingDuration);
    engine::visit(v, "sectionTransitionDuration", sectionTransitionDuration);
    engine::visit(v, "maxReviveDuration", maxReviveDuration);
    engine::visit(v, "currencies", currencies);
    engine::visit(v, "bulletsAlly", bulletsAlly);
    engine::visit(v, "bulletsEnemy", bulletsEnemy);
    engine::visit(v, "waterPrefab", waterPrefab);
    engine::visit(v, "ground", ground);
    engine::visit(v, "aiPrefab", aiPrefab);
    engine::visit(v, "levels", levels);
    engine::visit(v, "initialSection", initialSection);
    engine::visit(v, "finalSection", finalSection);
    engine::visit(v, "sections", sections);
}

// The result points into the levels vector, so it must not be kept across a change to that vector.
const LevelDef* CoreDef::GetLevel(std::int64_t index) const {
    if (levels.empty()) {
        engine::log::error(
            "CoreDef.GetLevel: the configuration has no level band (levels is empty)");
        return nullptr;
    }
    const LevelDef* candidate = nullptr;
    std::int32_t covered = 0;
    for (const LevelDef& band : levels) {
        // With bands 3 and 2 wide, index 2 stops here at a total of 3 and keeps the first band.
        // Index 3 goes on to the second, and index 9 runs off the end with the second still held.
        if (index < covered) break;
        candidate = &band;
        // The running total is a 32-bit sum; wrap it explicitly rather than overflow.
        covered = static_cast<std::int32_t>(static_cast<std::uint32_t>(covered) +
                                            static_cast<std::uint32_t>(band.levelCount));
    }
    // A negative index leaves the loop before a band is taken, which is why the first one is the
    // fallback.
    return candidate ? candidate : &levels.front();
}

}  // namespace game
