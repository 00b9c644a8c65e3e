#include "game/level/section.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/ground_generator.h"

namespace game {

GroundGenerator* Section::Ground() const {
    return ground_.get();
}

void Section::Setup(const CoreDef*) {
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

}  // namespace game
