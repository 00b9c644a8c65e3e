#pragma once
// A bar that fills or empties towards a target fraction at a set speed (game time), in levels:
// a target in a higher level fills the bar to full and restarts it empty one level up, a lower
// one empties it and restarts it full one level down, one level a frame, animated or at once
// (smoothLevelUp, smoothLevelDown). The value drives the anchor-max of `gaugeRect` (the axes
// chosen by `x` and `y`) and the fill amount of `gaugeImage`, either or both.
//
//   {"type": "UIIncrementableGauge", "incSpeed": 2, "gaugeImage": {"ref": "Fill"}}
//
// A value or speed that is not a number counts as 0.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"

namespace toolkit {

// Kept for scenes that name a gauge's axis; the gauge itself follows its `x` and `y` flags.
enum class GaugeDirection { HORIZONTAL = 0, VERTICAL = 1 };

class UIIncrementableGauge : public engine::Component {
public:
    float incSpeed = 1;       // fraction a second while rising
    float decSpeed = 1;       // while falling (and when at the target)
    float levelincSpeed = 1;  // during an animated level change
    engine::Ref<engine::ScreenRect> gaugeRect;
    engine::Ref<engine::Image> gaugeImage;
    float imageMaxFillRatio = 1;  // the fill amount of a full gauge
    bool x = false;
    bool y = false;
    bool smoothLevelUp = false;
    bool smoothLevelDown = false;
    int currentLevel = 0;
    int targetLevel = 0;
    float CurrentValue = 0;  // written by the gauge only; not clamped
    float targetValue = 0;

    // Moves towards `value` (clamped to 0..1) in `level`, frame by frame.
    void SetTargetValue(float value, int level);
    // Shows `level` and `value` at once.
    void QuickResetToLevel(int level, float value = 0);

    void onCreate() override;
    void update() override;
    void visitFields(engine::FieldVisitor& v) override;

private:
    void SetRawValue(float value);
    bool IncValueToTarget(float target, float speed);
    void LevelTransition(bool smooth, int deltaLevel, float target, float afterValue);
};

}  // namespace toolkit
