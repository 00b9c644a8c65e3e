#pragma once
// The game's configuration: one asset (content/config/core.json) and the records nested in it.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/render/material.h"
#include "game/config/core_currencies_def.h"
#include "game/config/ground_generation_def.h"
#include "game/config/meta_def.h"
#include "game/config/section_template.h"
#include "toolkit/core/random_pool.h"

namespace game {

struct PlayerDef {
    engine::AssetRef<engine::Template> prefab;
    float maxMoveSpeed = 5;
    engine::AnimationCurve moveSpeedCurve;
    float respawnProtectionDuration = 2;

    void visitFields(engine::FieldVisitor& v);
};

struct BulletsDef {
    engine::AssetRef<engine::Material> material;
    engine::Gradient trailColor;

    void visitFields(engine::FieldVisitor& v);
};

using DifficultyPoolElem = toolkit::RandomPoolElement<int>;

// One level band: how the levels of `levelCount` consecutive indices are built.
struct LevelDef {
    int levelCount = 1;
    int sectionCount = 1;
    std::vector<DifficultyPoolElem> randomDiffPool;
    std::vector<DifficultyPoolElem> randomDiffPoolAlt;
    std::vector<SectionTemplate> forcedSections;

    void visitFields(engine::FieldVisitor& v);
};

struct CoreDef {
    // Folder of the section templates in the authoring project; the running game does not
    // read it.
    static constexpr std::string_view SectionDir = "Assets/Prefabs/Sections";

    PlayerDef player;
    float sectionEndingDuration = 0.5f;
    float sectionTransitionDuration = 1;
    float maxReviveDuration = 5;
    CoreCurrenciesDef currencies;
    BulletsDef bulletsAlly;
    BulletsDef bulletsEnemy;
    engine::AssetRef<engine::Template> waterPrefab;
    GroundGenerationDef ground;
    engine::AssetRef<engine::Template> aiPrefab;
    std::vector<LevelDef> levels;
    SectionTemplate initialSection;
    SectionTemplate finalSection;
    std::vector<SectionTemplate> sections;

    // The band serving the zero-based level index: bands cover the indices one after another
    // from 0, each `levelCount` wide; indices past the last band get the last band, negative
    // ones the first. Null, with an error line, when there is no band at all.
    const LevelDef* GetLevel(std::int64_t index) const;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace game
