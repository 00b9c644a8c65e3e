/*
 * Lays out a row as a label followed by buttons on the same line, each text first copied into a
 * short zero-terminated buffer.
 */
#include "engine/debug/debug_rows.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine::debug_rows {
namespace {

// ImGui takes zero-terminated texts; captions longer than this are cut.
struct Text {
    explicit Text(std::string_view text) {
        // One place is kept for the zero: a caption of 70 characters keeps its first 63.
        const size_t n = std::min(text.size(), chars.size() - 1);
        std::memcpy(chars.data(), text.data(), n);
        chars[n] = '\0';
    }
    std::array<char, 64> chars{};
};

}  // namespace

void label(std::string_view text) {
    const Text t(text);
    ImGui::TextUnformatted(t.chars.data());
}

bool button(std::string_view caption, bool highlighted) {
    const Text t(caption);
    // Joins the line of the item before it, so a row starts with label().
    ImGui::SameLine();
    if (highlighted) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.2f, 1.0f, 0.3f, 1.0f));
    const bool pressed = ImGui::Button(t.chars.data());
    if (highlighted) ImGui::PopStyleColor();
    return pressed;
}

void endRow() {
    ImGui::NewLine();
}

}  // namespace engine::debug_rows
