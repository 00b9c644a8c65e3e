#pragma once
// The currency part of the game's configuration (defined with the rest in core_def.cpp).

namespace engine {
class FieldVisitor;
}

namespace game {

struct CoreCurrenciesDef {
    int currencyMultiplier = 1;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace game
