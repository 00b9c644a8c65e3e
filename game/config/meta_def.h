#pragma once
// The application's configuration record.

namespace engine {
class FieldVisitor;
}

namespace game {

// Referenced by the application controller; carries no data.
struct MetaDef {
    void visitFields(engine::FieldVisitor&) {}
};

}  // namespace game
