/*
 * Fills the victory screen at each show and leaves it through continue_, which gets Quit as its
 * action. The score is read when the screen shows and counts as 0 without a run or a score
 * controller.
 */
#include "game/screens/ui_victory.h"

#include "engine/core/fields.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"

namespace game {

void UIVictory::Show() {
    UIMenu::Show();
    continue_.NewShow();
    CoreController* run = core();
    const ScoreController* scores = run ? run->scoreController.get() : nullptr;
    const std::int64_t score = scores ? scores->Score() : 0;
    if (toolkit::UIIncrementableCounter* counter = scoreCounter.get()) {
        // Starting from 0 makes the counter roll up from there and not from the score of the
        // previous show.
        counter->Init(0);
        counter->SetTargetValue(score);
    }
    AppController* app = appController.get();
    if (!app) return;
    // No 1 is added here, unlike in the main menu: after level 5 is won the index is already 5.
    if (toolkit::UIIncrementableCounter* counter = levelCounter.get())
        counter->Init(app->GetPlayerLevel());
    if (engine::GameObject* marker = best.get()) marker->setActive(score >= app->GetBestScore());
}

void UIVictory::Continue() {
    continue_.Leave(*this, reportedNoFacade_, [this] { Quit(); });
}

void UIVictory::Quit() {
    if (AppController* app = appController.get()) app->Quit();
    // Quitting the application can already have hidden this menu through the screen root's exit
    // handler, so it hides only when still active and not closing.
    if (gameObject().activeSelf() && !hiding()) Hide();
}

void UIVictory::visitFields(engine::FieldVisitor& v) {
    UIMenu::visitFields(v);
    engine::visit(v, "scoreCounter", scoreCounter);
    engine::visit(v, "levelCounter", levelCounter);
    engine::visit(v, "best", best);
}

bool UIVictory::invoke(std::string_view method) {
    if (method == "Continue") {
        Continue();
        return true;
    }
    return UIMenu::invoke(method);
}

}  // namespace game
