#pragma once
// The root of a hierarchy of menus: finds every menu below it when created, shows the default
// one and hides the others, keeps the stack of menus shown and not yet hidden, and gives the
// back key to the topmost menu that takes it (one menu each time the key is released).
//
//   {"type": "UIMenusController", "defaultMenu": "@MainMenu"}
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace toolkit {

class UIMenuBase;

class UIMenusController : public engine::Component {
public:
    engine::Ref<UIMenuBase> defaultMenu;

    // Every menu below it at creation, in hierarchy order.
    std::span<const engine::Ref<UIMenuBase>> AllSubMenus() const { return allSubMenus_; }
    // Shown and not yet hidden, the topmost last; a menu shown twice stands twice.
    const std::vector<engine::Ref<UIMenuBase>>& popupStack() const { return popupStack_; }

    void HideAll();
    // Hides every other menu; `except` stays as it is.
    void HideAllExcept(const UIMenuBase* except);
    void PushPopup(UIMenuBase& popup);
    // Takes out every occurrence.
    void PopPopup(const UIMenuBase& popup);
    void ShowDebug(bool state);

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;
    void update() override;
    // "HideAll" from data.
    bool invoke(std::string_view method) override;

protected:
    virtual void InitSubMenu(UIMenuBase& menu);

private:
    std::vector<engine::Ref<UIMenuBase>> allSubMenus_;
    std::vector<engine::Ref<UIMenuBase>> popupStack_;
    std::vector<engine::Ref<UIMenuBase>> backWalk_;  // the stack copied for one back key
};

}  // namespace toolkit
