#pragma once
// The root of a section template: its difficulty class and, once instantiated, its ground.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/config/section_template.h"

namespace game {

class GroundGenerator;
struct CoreDef;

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
// What keeps a section template from being played, one text per problem, each naming the file
// and the section: no Section, no ground, no START tile or no END tile that its ground would
// build (full, inside the grid). Empty when the section can be played.
std::vector<std::string> SectionProblems(const SectionTemplate& section);

}  // namespace game
