#pragma once
// Place(): its world position halfway between obj1 and obj2, when both are set. Bindable in
// data as "Place".
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace toolkit {

class PlaceBetween : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj1;
    engine::Ref<engine::GameObject> obj2;

    void Place();

    void visitFields(engine::FieldVisitor& v) override;
    bool invoke(std::string_view method) override;
};

}  // namespace toolkit
