#pragma once
// The victory screen: the run's score rolling up, the number of the level just won (the saved
// index, already advanced) and the new-best marker when the run set or equalled the best score.
// Continue leaves once per show, after the interstitial, for the next level.
//
//   {"type": "UIVictory", "scoreCounter": "@Score", "levelCounter": "@Level", "best": "@Best"}
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/screens/leave_once_per_show.h"
#include "game/screens/ui_menu.h"
#include "toolkit/ui/ui_incrementable_counter.h"

namespace game {

class UIVictory : public UIMenu {
public:
    engine::Ref<toolkit::UIIncrementableCounter> scoreCounter;
    engine::Ref<toolkit::UIIncrementableCounter> levelCounter;
    engine::Ref<engine::GameObject> best;

    void Continue();

    void Show() override;
    void visitFields(engine::FieldVisitor& v) override;
    // "Continue" from data.
    bool invoke(std::string_view method) override;

private:
    void Quit();

    LeaveOncePerShow continue_;
};

}  // namespace game
