#pragma once
// A menu: a screen panel shown and hidden as a whole, with the animator triggers "Show" and
// "Hide" when its animator has them (else at once). A shown menu stands on its controller's
// popup stack until hidden; the back key hides the topmost one that takes it (hideOnBack).
// While its hide animation plays the menu takes no touches, so a second tap cannot press one
// of its buttons again; the animation ends with DisableNow.
//
//   {"type": "UIMenuBase", "animator": "@Panel", "hideOnBack": true,
//    "onShow": [{"target": "@Music", "method": "Play"}]}
#include <optional>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/value_event.h"

namespace toolkit {

class UIMenusController;

// Fired with the menu's object name.
using UIMenuEvent = engine::ValueEvent<std::string_view>;
// Fired with the menu's object name and an interaction id.
using UIMenuInteractionEvent = engine::Event<std::string_view, std::string_view>;

class UIMenuBase : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> toEnableOnShow;  // activated on show, left on hide
    bool hideOnBack = false;
    UIMenuEvent onShow;
    UIMenuEvent onHide;
    UIMenuInteractionEvent onInteraction;

    virtual void Show();
    virtual void Hide();
    // Hides it when it takes the back key.
    virtual bool OnBack();
    // The end of the hide animation.
    void DisableNow();

    void SetMenuController(UIMenusController* controller);
    UIMenusController* menuController() const;
    // Its hide animation is playing.
    bool hiding() const { return hiding_; }

    void onStart() override;
    void visitFields(engine::FieldVisitor& v) override;
    // "Show", "Hide", "DisableNow" from data.
    bool invoke(std::string_view method) override;

protected:
    void ResetTrigger(std::string_view id);
    // The parameter's name hash, when the animator is set, its object active and it has one.
    std::optional<int> GetAnimParameter(std::string_view name) const;
    void OnInteraction(std::string_view interactionId);

private:
    // Null (and an error, once) when no controller owns it.
    UIMenusController* controller();
    void setTakesTouches(bool takes);

    engine::Ref<UIMenusController> menuController_;
    // The trigger last set: set again before the first frame, because an animator woken in
    // the same activation as the controller that showed or hid the menu starts over after it.
    std::string_view lastTrigger_;
    bool hiding_ = false;
    bool blockedBeforeHiding_ = true;  // what its group said before the hide animation
    bool reportedNoController_ = false;
};

}  // namespace toolkit
