/*
 * Turns each visited field into an ImGui widget working on the caller's variable. Each visit calls
 * label() just once, because inside a list that call also advances the element number. Records and
 * lists open tree nodes, and their end calls must follow only a begin that returned true. Label
 * and choice texts live in two shared buffers, each overwritten by its next use.
 */
#include "engine/debug/field_editor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/asset_ref.h"
#include "engine/core/engine_object.h"
#include "engine/math/vector.h"

namespace engine {
namespace {

// HDR lifts the upper limit of 1 on the channels, and Float shows them as fractions rather than 0
// to 255.
constexpr ImGuiColorEditFlags kColorFlags =
    ImGuiColorEditFlags_Float | ImGuiColorEditFlags_HDR | ImGuiColorEditFlags_AlphaPreviewHalf;

// Drags move about a hundredth of the value's size per pixel, at least 0.01.
float dragSpeed(float magnitude) {
    return std::max(std::abs(magnitude) * 0.01f, 0.01f);
}

void copyTo(std::array<char, 128>& out, std::string_view text) {
    const size_t n = std::min(text.size(), out.size() - 1);
    std::copy_n(text.data(), n, out.data());
    out[n] = '\0';
}

}  // namespace

const char* FieldEditor::label(std::string_view name) {
    if (name.empty() && lists_ > 0) {
        // Each open list has its own counter, so the third unnamed field of a list is "[2]"
        // whatever lists lie inside the first two. The min keeps the index within the array for
        // lists nested deeper than kMaxDepth.
        const size_t depth = std::min(lists_, kMaxDepth) - 1;
        std::snprintf(label_.data(), label_.size(), "[%zu]", nextElement_[depth]++);
    } else if (name.empty()) {
        // ImGui hides what follows "##" but still makes an id of it.
        copyTo(label_, "##value");
    } else {
        copyTo(label_, name);
    }
    return label_.data();
}

void FieldEditor::field(std::string_view name, bool& value) {
    ImGui::Checkbox(label(name), &value);
}

void FieldEditor::field(std::string_view name, int& value) {
    // The floor of 0.2 makes small numbers step once in five pixels; at 1000 the speed is 10 a
    // pixel.
    ImGui::DragInt(label(name), &value, std::max(std::abs(float(value)) * 0.01f, 0.2f));
}

void FieldEditor::field(std::string_view name, std::int64_t& value) {
    ImGui::DragScalar(label(name), ImGuiDataType_S64, &value,
                      std::max(std::abs(float(value)) * 0.01f, 0.2f));
}

void FieldEditor::field(std::string_view name, float& value) {
    // Equal lower and upper limits mean no limits to ImGui.
    ImGui::DragFloat(label(name), &value, dragSpeed(value), 0.0f, 0.0f, "%.3f");
}

void FieldEditor::field(std::string_view name, double& value) {
    ImGui::DragScalar(label(name), ImGuiDataType_Double, &value, dragSpeed(float(value)), nullptr,
                      nullptr, "%.4f");
}

void FieldEditor::field(std::string_view name, std::string& value) {
    ImGui::InputText(label(name), &value);
}

void FieldEditor::field(std::string_view name, Vec2& value) {
    ImGui::DragFloat2(label(name), &value.x,
                      dragSpeed(std::max(std::abs(value.x), std::abs(value.y))), 0.0f, 0.0f,
                      "%.3f");
}

void FieldEditor::field(std::string_view name, Vec3& value) {
    const float size = std::max({std::abs(value.x), std::abs(value.y), std::abs(value.z)});
    // Edits three floats from x on, so x, y and z must lie next to each other.
    ImGui::DragFloat3(label(name), &value.x, dragSpeed(size), 0.0f, 0.0f, "%.3f");
}

void FieldEditor::field(std::string_view name, Vec4& value) {
    ImGui::ColorEdit4(label(name), &value.x, kColorFlags);
}

void FieldEditor::field(std::string_view name, Quat& value) {
    Vec3 degrees = eulerDegrees(value);
    // Written back only on an edit, so merely showing a rotation does not wear it down through
    // repeated conversion.
    if (ImGui::DragFloat3(label(name), &degrees.x, 0.5f, 0.0f, 0.0f, "%.1f"))
        value = fromEulerDegrees(degrees);
}

void FieldEditor::enumField(std::string_view name, int& value,
                            std::span<const std::string_view> names) {
    // Stays valid below because nameOf writes to the other buffer; a result of nameOf lasts only
    // until its next call.
    const char* text = label(name);
    const auto nameOf = [&](size_t i) -> const char* {
        if (names[i].empty())
            std::snprintf(text_.data(), text_.size(), "#%zu", i);
        else
            copyTo(text_, names[i]);
        return text_.data();
    };
    // A value outside the names shows as "?" with no row selected, and is kept until a row is
    // picked.
    const bool known = value >= 0 && size_t(value) < names.size();
    if (!ImGui::BeginCombo(text, known ? nameOf(size_t(value)) : "?")) return;
    for (size_t i = 0; i < names.size(); ++i) {
        // Rows are told apart by index, so two equal names can both be picked.
        ImGui::PushID(int(i));
        if (ImGui::Selectable(nameOf(i), known && size_t(value) == i)) value = int(i);
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

void FieldEditor::ref(std::string_view name, RefBase& ref, const RefKind&) {
    const char* text = label(name);
    // Three cases: a live target by name, a handle whose target is not found as "Missing", and no
    // handle as "None".
    if (const EngineObject* target = ref.target())
        ImGui::LabelText(text, "%s", target->debugName().c_str());
    else
        ImGui::LabelText(text, "%s", ref.handle() ? "Missing" : "None");
}

void FieldEditor::asset(std::string_view name, AssetRefBase& asset) {
    ImGui::LabelText(label(name), "%s", asset.path().empty() ? "None" : asset.path().c_str());
}

bool FieldEditor::beginRecord(std::string_view name) {
    return ImGui::TreeNodeEx(label(name), ImGuiTreeNodeFlags_DefaultOpen);
}

void FieldEditor::endRecord() {
    ImGui::TreePop();
}

bool FieldEditor::beginList(std::string_view name, size_t& count) {
    const char* id = label(name);
    // The id is the name without the count, so the node stays open when the list changes length.
    if (!ImGui::TreeNodeEx(id, 0, "%s (%zu)", id, count)) return false;
    // Numbering restarts for this list, while the outer list's counter waits to go on.
    if (lists_ < kMaxDepth) nextElement_[lists_] = 0;
    ++lists_;
    return true;
}

void FieldEditor::endList() {
    --lists_;
    ImGui::TreePop();
}

}  // namespace engine
