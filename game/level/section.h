#pragma once
// The root of a section template: its difficulty class and, once instantiated, its ground.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/config/core_def.h"

namespace game {

class GroundGenerator;

class Section : public engine::Component {
public:
    int difficulty = 1;

    GroundGenerator* Ground() const;
    // Finds the first active GroundGenerator of the section (its own object first) and builds
    // its ground. `def` is not used.
    void Setup(const CoreDef* def);
    // Connection point: Test() and TestSection(section), which restart the running game with
    // this section as the whole middle of the level, arrive with the application controller.

    void visitFields(engine::FieldVisitor& v) override;

private:
    engine::Ref<GroundGenerator> ground_;
};

// The Section component at the root of a template, or null when the template is empty or
// its root has none.
const Section* sectionOf(const SectionTemplate& section);
// The template's root name, for logs and listings ("none" for an empty reference).
std::string_view sectionName(const SectionTemplate& section);

}  // namespace game
