#pragma once
// A panel showing a best score over a point of the world: Setup places it there and shows the
// score at once, without rolling.
//
//   {"type": "UIBestScorePanel", "scoreCounter": "@BestScore"}
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"

namespace toolkit {

class UIIncrementableCounter;

class UIBestScorePanel : public engine::Component {
public:
    engine::Ref<UIIncrementableCounter> scoreCounter;

    void Setup(engine::Vec3 position, int score);

    void visitFields(engine::FieldVisitor& v) override;
};

}  // namespace toolkit
