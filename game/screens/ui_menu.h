#pragma once
// The game's menu: a toolkit menu that knows the application controller, handed to it by the
// screen root before any use (Setup), and reaches the run through it.
#include "engine/core/ref.h"
#include "toolkit/ui/ui_menu_base.h"

namespace game {

class AppController;
class CoreController;

class UIMenu : public toolkit::UIMenuBase {
public:
    engine::Ref<AppController> appController;

    // Stores the controller, then OnSetup.
    void Setup(AppController& controller);
    // Called once the application controller is known.
    virtual void OnSetup() {}

    void visitFields(engine::FieldVisitor& v) override;

protected:
    // The run, through the application controller; null while either is missing.
    CoreController* core() const;
    // Whether this menu logged the missing SDK facade already (screen_ads.h).
    bool reportedNoFacade_ = false;
};

}  // namespace game
