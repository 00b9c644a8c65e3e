/*
 * Trades memory for cheap hits: AwakeInstance builds one list of tinted copies per listed type,
 * and GetMaterial turns a hit-point ratio into an index into it. Lists are keyed by the AIDef's
 * address, so a definition must stay alive as long as its entry. The materials are shared by
 * everyone who asked for the same step.
 */
#include "game/enemies/ai_materials_provider.h"

#include "engine/core/fields.h"
#include "game/config/core_def.h"

namespace game {

AIMaterialsProvider::AIMaterialsProvider() = default;
AIMaterialsProvider::~AIMaterialsProvider() = default;

namespace {

// Works on a copy, so the type's base material keeps its own colour. aiMat must be set.
std::shared_ptr<engine::Material> tinted(const AIDef& aiDef, float ratio) {
    std::shared_ptr<engine::Material> m = aiDef.aiMat->copy();
    m->setColor(AIMaterialsProvider::GetAiColor(ratio, aiDef));
    return m;
}

float stepRatio(size_t k) {
    return static_cast<float>(k) / static_cast<float>(AIMaterialsProvider::kSteps);
}

}  // namespace

void AIMaterialsProvider::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "coreDef", coreDef);
    engine::visit(v, "refAIDef", refAIDef);
}

void AIMaterialsProvider::AwakeInstance() {
    for (const engine::AssetRef<AIDef>& def : refAIDef)
        if (def) GenerateInstance(*def);
}

engine::Color AIMaterialsProvider::GetAiColor(float hpRatio, const AIDef& aiDef) {
    return aiDef.aiColorGradient.evaluate(hpRatio);
}

void AIMaterialsProvider::GenerateInstance(const AIDef& aiDef) {
    std::vector<std::shared_ptr<engine::Material>> list;
    list.reserve(kSteps + 1);
    // Both ends are included, hence kSteps + 1 entries: k = 0 is ratio 0, k = 25 is 0.25 and k =
    // 100 is 1.
    for (size_t k = 0; k <= kSteps; ++k) list.push_back(tinted(aiDef, stepRatio(k)));
    for (auto& entry : coloredInstances) {
        if (entry.first != &aiDef) continue;
        entry.second = std::move(list);
        return;
    }
    coloredInstances.emplace_back(&aiDef, std::move(list));
}

const std::vector<std::shared_ptr<engine::Material>>* AIMaterialsProvider::find(
    const AIDef& aiDef) const {
    for (const auto& entry : coloredInstances)
        if (entry.first == &aiDef) return &entry.second;
    return nullptr;
}

std::shared_ptr<engine::Material> AIMaterialsProvider::GetMaterial(const AIDef& aiDef,
                                                                   float hpRatio) const {
    const auto* list = find(aiDef);
    if (!list || list->empty()) return tinted(aiDef, hpRatio);
    // For example, 0.256 gives entry 25, 1.2 gives 120 and so the last entry, and -0.5 gives -50
    // and so entry 0.
    const int index = static_cast<int>(hpRatio * kSteps);
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    return i >= list->size() ? list->back() : (*list)[i];
}

// Recolours the shared materials in place, so enemies already wearing them change at once; those
// made for unprepared types are not reached.
void AIMaterialsProvider::DebugForceColor(engine::Color color) {
    for (auto& entry : coloredInstances)
        for (auto& m : entry.second) m->setColor(color);
}

void AIMaterialsProvider::DebugBackToDefault() {
    for (auto& entry : coloredInstances)
        for (size_t k = 0; k < entry.second.size(); ++k)
            entry.second[k]->setColor(GetAiColor(stepRatio(k), *entry.first));
}

}  // namespace game
