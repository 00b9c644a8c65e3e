#pragma once
// Puts the mesh renderer of its object on a named sorting layer, with an order within it.
#include <string>

#include "engine/core/component.h"

namespace toolkit {

class SortingLayer : public engine::Component {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    void visitFields(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    void Apply();
};

}  // namespace toolkit
