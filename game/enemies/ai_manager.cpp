/*
 * Both engine callbacks check CanUpdate and then go through forEach, whereas ForceUpdate runs
 * without the check. The counter passes_ tells removals whether a loop is running, and holes_
 * whether there are blanks to sweep afterwards.
 */
#include "game/enemies/ai_manager.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/ai.h"

namespace game {

AIManager::Pass::~Pass() {
    // Passes can nest: when an inner one ends, passes_ drops from 2 to 1 and the blanks stay for
    // the outer loop.
    if (--manager.passes_ > 0 || !manager.holes_) return;
    std::erase(manager.allAis, nullptr);
    manager.holes_ = false;
}

void AIManager::AwakeInstance() {
    allAis.reserve(kReservedAis);
    aiLayer_ = engine::layers().maskOf("Enemy");
}

size_t AIManager::count() const {
    return static_cast<size_t>(
        std::count_if(allAis.begin(), allAis.end(), [](const AI* ai) { return ai != nullptr; }));
}

// Counts living entries only: with A, blank, B, index 1 gives B. Past the last one the result is
// null.
AI* AIManager::at(size_t index) const {
    for (AI* ai : allAis) {
        if (!ai) continue;
        if (index == 0) return ai;
        --index;
    }
    return nullptr;
}

void AIManager::Register(AI& ai) {
    allAis.push_back(&ai);
}

void AIManager::UnRegister(AI& ai) {
    const auto it = std::find(allAis.begin(), allAis.end(), &ai);
    if (it == allAis.end()) return;
    if (passes_ > 0) {
        *it = nullptr;  // the running pass keeps its indices
        holes_ = true;
    } else {
        allAis.erase(it);
    }
}

void AIManager::Clear() {
    if (passes_ > 0) {
        std::fill(allAis.begin(), allAis.end(), nullptr);
        holes_ = !allAis.empty();
    } else {
        allAis.clear();
    }
    CanUpdate = false;
}

void AIManager::ForceUpdate() {
    forEach([](AI& ai) { ai.ManagedUpdate(); });
}

void AIManager::StopAllAis() {
    forEach([](AI& ai) {
        if (!ai.activated) return;
        if (engine::Rigidbody* body = ai.body.get()) body->setVelocity(engine::Vec3(0.0f));
    });
}

void AIManager::update() {
    if (CanUpdate) ForceUpdate();
}

void AIManager::fixedUpdate() {
    if (!CanUpdate) return;
    forEach([](AI& ai) {
        // Enemies not yet awake still get ManagedUpdate, but no physics step.
        if (ai.activated) ai.ManagedFixedUpdate();
    });
}

void AIManager::onDestroy() {
    allAis.clear();
}

}  // namespace game
