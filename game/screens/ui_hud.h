#pragma once
// The heads-up layer over every screen: the coin counter.
//
//   {"type": "UIHud", "coins": "@coins"}
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/screens/ui_coins.h"

namespace game {

class AppController;

class UIHud : public engine::Component {
public:
    engine::Ref<UICoins> coins;

    void Setup(AppController& app);
    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
