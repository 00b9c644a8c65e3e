#pragma once
// A FieldVisitor that draws each declared field as an ImGui widget in the current window and
// writes an edit straight back into the field, through the same declarations that load JSON:
//   bool: a check box          int, int64, float, double: a drag box (double-click to type)
//   string: a text box         Vec2, Vec3: drag boxes    Vec4: a colour (RGBA, not clamped)
//   rotation: Euler degrees    enum: a list of its names
//   reference, asset: read-only, by the target's name or the asset's path
//   list: a tree node with its elements [0], [1], ...    record: a tree node, open at first
//   map: a tree node with its entries by key   several kinds: the one held
// Use inside an ImGui frame, between Begin and End. Fields marked kFieldNoEdit are skipped.
#include <array>

#include "engine/core/fields.h"

namespace engine {

class FieldEditor final : public FieldVisitor {
public:
    unsigned skippedFlags() const override { return kFieldNoEdit; }

    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, int& value) override;
    void field(std::string_view name, std::int64_t& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, double& value) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, Vec2& value) override;
    void field(std::string_view name, Vec3& value) override;
    void field(std::string_view name, Vec4& value) override;
    void field(std::string_view name, Quat& value) override;
    void enumField(std::string_view name, int& value,
                   std::span<const std::string_view> names) override;
    void ref(std::string_view name, RefBase& ref, const RefKind& kind) override;
    void asset(std::string_view name, AssetRefBase& asset) override;
    bool beginRecord(std::string_view name) override;
    void endRecord() override;
    bool beginList(std::string_view name, size_t& count) override;
    void endList() override;
    void memberNames(std::vector<std::string>&) override {}
    void chooseKind(std::string_view, size_t&, std::span<const ValueKind>) override {}

private:
    static constexpr size_t kMaxDepth = 32;
    // The widget label: the field's name, or "[i]" for the next element of the open list.
    const char* label(std::string_view name);

    std::array<char, 128> label_{};
    std::array<char, 128> text_{};
    std::array<size_t, kMaxDepth> nextElement_{};
    size_t lists_ = 0;  // open lists
};

}  // namespace engine
