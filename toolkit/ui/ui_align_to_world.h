#pragma once
// Pin a screen element over a point of the 3D world as the main camera sees it: once before
// the first frame, then every frame with keepAligned. Without a main camera or a canvas above
// the element it says so once and leaves the element where it is.
//
//   {"type": "UIAlignToWorldTarget", "target": "@Enemy", "keepAligned": true}
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/types.h"
#include "engine/ui/screen_rect.h"

namespace toolkit {

// Shared by the two: the element and the one report.
class UIWorldAligner {
public:
    void align(engine::Component& owner, engine::Vec3 worldPosition);

private:
    engine::Ref<engine::ScreenRect> rect_;
    bool reported_ = false;
};

class UIAlignToWorldPosition : public engine::Component {
public:
    engine::Vec3 targetPosition{0.0f};
    bool keepAligned = false;

    void AlignNow();
    void onStart() override;
    void update() override;
    void visitFields(engine::FieldVisitor& v) override;
    // "AlignNow" from data.
    bool invoke(std::string_view method) override;

private:
    UIWorldAligner aligner_;
};

class UIAlignToWorldTarget : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // followed by its position
    bool keepAligned = false;

    void onStart() override;
    void update() override;
    void visitFields(engine::FieldVisitor& v) override;

private:
    void alignToTarget();
    UIWorldAligner aligner_;
};

}  // namespace toolkit
