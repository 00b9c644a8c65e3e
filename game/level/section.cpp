/*
 * Connects a section to its ground and checks section templates before use. At run time Setup
 * finds the generator, stores it for Ground() and starts the build. SectionProblems examines a
 * template without instantiating it, using groundOf and tileProblem to predict what Setup and
 * Generate would find and build. It stops at the first missing part that later checks depend on.
 */
#include "game/level/section.h"

#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/ground_generator.h"

namespace game {
namespace {

// The ground Setup would find once the template is instantiated and active: the first
// GroundGenerator on an object that is active itself, as are its ancestors up to the root.
const GroundGenerator* groundOf(const engine::GameObject& object) {
    // An inactive object rules out everything below it, so the search does not descend.
    if (!object.activeSelf()) return nullptr;
    // The object itself comes before its children, and each child's whole branch before the next
    // child.
    if (const auto* ground = object.getComponent<GroundGenerator>()) return ground;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (const GroundGenerator* ground = groundOf(object.child(i))) return ground;
    return nullptr;
}

// Empty when the ground builds a tile of this type, else why it builds none.
std::string tileProblem(const GroundGenerator& ground, TileType type, const std::string& name) {
    bool painted = false;
    for (const GroundTile& tile : ground.tiles) {
        if (tile.type != type) continue;
        // The same test Generate uses before building a tile. In a grid 5 wide, a full END tile at
        // x = 5 is not built and does not count.
        if (tile.full && ground.IsTileValid(tile)) return "";
        // Remembers that the type was painted somewhere, so the message can tell a missing tile
        // from an unusable one.
        painted = true;
    }
    if (!painted) return "has no " + name + " tile";
    return "has no full " + name + " tile inside its " + std::to_string(ground.width) + " x " +
           std::to_string(ground.lenght) + " grid";
}

}  // namespace

GroundGenerator* Section::Ground() const {
    return ground_.get();
}

void Section::Setup(const CoreDef*) {
    // Assigned even when nothing is found, so Ground() then returns null.
    ground_ = gameObject().getComponentInChildren<GroundGenerator>();
    if (!ground_) {
        engine::log::error("Section " + gameObject().name() + " has no active GroundGenerator",
                           this);
        return;
    }
    ground_->Generate();
}

void Section::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "difficulty", difficulty);
}

const Section* sectionOf(const SectionTemplate& section) {
    if (!section) return nullptr;
    return section->root().getComponent<Section>();
}

std::string_view sectionName(const SectionTemplate& section) {
    if (!section) return "none";
    return section->root().name();
}

std::vector<std::string> SectionProblems(const SectionTemplate& section) {
    if (!section) return {"an empty section entry"};
    const engine::GameObject& root = section->root();
    const std::string where = section.path() + ": the section " + root.name() + " ";
    if (!root.getComponent<Section>()) return {where + "has no Section component"};
    const GroundGenerator* ground = groundOf(root);
    if (!ground) return {where + "has no active GroundGenerator"};
    std::vector<std::string> problems;
    // Both types are checked, so a template lacking START and END reports two problems at once.
    for (auto [type, name] : {std::pair{TileType::START, "START"}, {TileType::END, "END"}})
        if (std::string problem = tileProblem(*ground, type, name); !problem.empty())
            problems.push_back(where + problem);
    return problems;
}

}  // namespace game
