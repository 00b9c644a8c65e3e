/*
 * Runs an ImGui context of its own through the game's frames. Events are fed in as they arrive;
 * render() takes the frame's figures, lays out the window and draws it, then keeps the window's
 * rectangle and popup state, by which later presses are judged. Who owns the mouse or a finger is
 * decided at the press and remembered until the release. Widgets edit the live scene objects, some
 * through setters and component fields in place. ImGui works on one global current context, so the
 * panel's own is made current before its state is used.
 */
#include "engine/debug/debug_panel.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/debug/imgui_gl_renderer.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

bool isPointerButton(const SDL_MouseButtonEvent& e) {
    // Presses SDL makes up from touches are followed through the finger events.
    return e.button == SDL_BUTTON_LEFT && e.which != SDL_TOUCH_MOUSEID;
}

bool isKey(const SDL_Event& e, SDL_Keycode key) {
    return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == key;
}

}  // namespace

DebugPanel::DebugPanel(Display& display) : display_(display) {
    // Put back at the end, so that making a panel does not disturb another user of ImGui.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the working folder
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(float(display_.width()), float(display_.height()));
    ImGuiSdlFeed::mapKeys(io);
    // Needed without a GPU too: NewFrame wants a built font atlas, and text is measured with it.
    io.Fonts->Build();
    ImGui::StyleColorsDark();
    if (display_.hasGpu()) {
        // The renderer creates its GL objects in its constructor, so the display's context must be
        // current by then.
        display_.beginFrame();
        gpu_ = std::make_unique<ImGuiGlRenderer>();
        std::string error;
        if (!gpu_->ready(error)) {
            log::error("debug panel not drawn: " + error);
            // From here on this is a panel without a GPU: it still lays out its window and takes
            // input, but render() skips the drawing.
            gpu_.reset();
        }
    }
    if (previous) ImGui::SetCurrentContext(previous);
}

DebugPanel::~DebugPanel() {
    // Done here because the member's own destructor runs after this body, when nothing would make
    // the display's context current.
    if (gpu_) {
        display_.beginFrame();  // its context, for releasing the GPU objects
        gpu_.reset();
    }
    ImGui::DestroyContext(context_);
}

void DebugPanel::setVisible(bool visible) {
    // Only the change from hidden to shown resets the input; showing a visible panel again leaves
    // a press in progress alone.
    if (visible && !visible_) {
        // Presses and keys held before it showed are not its own.
        ImGui::SetCurrentContext(context_);
        feed_.reset(ImGui::GetIO());
        // Left over from the last frame drawn; if still true, it would claim presses anywhere
        // until the next render.
        popupOpen_ = false;
    }
    visible_ = visible;
}

void DebugPanel::setAllocationCounter(AllocationCounter counter) {
    countAllocations_ = counter;
    // Counting starts at this call, so allocations made earlier do not show up in the first
    // figure.
    allocationMark_ = counter ? counter() : 0;
}

bool DebugPanel::wantsPointerAt(float x, float y) const {
    if (!visible_) return false;
    if (popupOpen_) return true;  // a press anywhere closes the open list
    // The rectangle is the one last drawn, with its right and bottom edges outside: a window at x
    // 8, 440 wide, takes 8 up to but not including 448. Before the first drawing it is all zeros
    // and holds no point.
    return x >= window_.x0 && x < window_.x1 && y >= window_.y0 && y < window_.y1;
}

bool DebugPanel::ownsFinger(int64_t finger) const {
    // Only the first ownedFingerCount_ entries count; those after them are stale.
    const auto end = ownedFingers_.begin() + ptrdiff_t(ownedFingerCount_);
    return std::find(ownedFingers_.begin(), end, finger) != end;
}

// Keeps the owned fingers packed at the front, in no particular order. A released finger's place
// is filled by the last one: releasing 5 from {5, 7, 9} leaves {9, 7}. Adding a finger already
// there, or removing an absent one, changes nothing.
void DebugPanel::setFingerOwned(int64_t finger, bool owned) {
    const auto end = ownedFingers_.begin() + ptrdiff_t(ownedFingerCount_);
    const auto it = std::find(ownedFingers_.begin(), end, finger);
    if (owned && it == end && ownedFingerCount_ < ownedFingers_.size()) {
        ownedFingers_[ownedFingerCount_++] = finger;
    } else if (!owned && it != end) {
        *it = ownedFingers_[--ownedFingerCount_];
    }
}

bool DebugPanel::takeEvent(const SDL_Event& e) {
    if (isKey(e, SDLK_F1)) {
        // Without the repeat test, holding the key down would flicker the panel. Repeats and the
        // release are still taken, so the game sees no part of F1.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) setVisible(!visible_);
        return true;
    }
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Fed whoever turns out to own the event, so ImGui also hears of presses outside its window.
    if (visible_) feed_.feed(io, e);

    // A press belongs to whoever it began with, up to its release, shown or hidden.
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (!isPointerButton(e.button)) return false;
            mouseOwned_ = wantsPointerAt(float(e.button.x), float(e.button.y));
            return mouseOwned_;
        }
        case SDL_MOUSEMOTION:
            // Plain hovering, with no owned press, is left to the game even over the window.
            return mouseOwned_;
        case SDL_MOUSEBUTTONUP: {
            if (!isPointerButton(e.button)) return false;
            // Read before it is cleared, so the release goes the same way as its press.
            const bool owned = mouseOwned_;
            mouseOwned_ = false;
            return owned;
        }
        case SDL_FINGERDOWN: {
            // SDL gives finger positions as fractions of the window, while the rectangle is in
            // pixels: 0.5 on a display 1280 wide is 640.
            const bool owned = wantsPointerAt(e.tfinger.x * float(display_.width()),
                                              e.tfinger.y * float(display_.height()));
            // Stored when false as well, which drops an entry left under the same finger id.
            setFingerOwned(e.tfinger.fingerId, owned);
            return owned;
        }
        case SDL_FINGERMOTION:
            return ownsFinger(e.tfinger.fingerId);
        case SDL_FINGERUP: {
            const bool owned = ownsFinger(e.tfinger.fingerId);
            setFingerOwned(e.tfinger.fingerId, false);
            return owned;
        }
        case SDL_MOUSEWHEEL:
            // The wheel is taken wherever the pointer is while the panel shows.
            return visible_;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // ImGui works out its Want flags in NewFrame, so they describe the last frame drawn.
            // The visible_ test keeps old ones from holding keys back once the panel is hidden.
            return visible_ && io.WantCaptureKeyboard;
        case SDL_TEXTINPUT:
            return visible_ && io.WantTextInput;
        default:
            return false;
    }
}

void DebugPanel::beginFrame(Scene&) {
    physicsSteps_ = 0;
}

void DebugPanel::physicsStep(Scene&, float) {
    ++physicsSteps_;
}

// Called for hidden panels too, so figures() stays current, and before the overlay is drawn, so
// its own work is not counted.
void DebugPanel::updateFigures(Scene& scene) {
    // Unscaled, so slowing or pausing game time does not change the figure.
    figures_.frameMilliseconds = scene.time().unscaledDeltaTime * 1000.0f;
    figures_.physicsSteps = physicsSteps_;
    const Renderer* renderer = scene.service<Renderer>();
    figures_.drawCalls = renderer ? renderer->stats().drawCalls : 0;
    // The counter only gives a running total; the figure is its growth since the mark. With the
    // mark at 1000 and the counter at 1012, it is 12.
    figures_.allocations =
        countAllocations_ ? static_cast<long long>(countAllocations_() - allocationMark_) : -1;
}

void DebugPanel::render(Scene& scene) {
    updateFigures(scene);
    if (visible_) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(float(display_.width()), float(display_.height()));
        // ImGui requires a time step above zero, which a first frame or a stalled clock may not
        // give.
        io.DeltaTime = std::max(scene.time().unscaledDeltaTime, 1e-4f);
        feed_.beginFrame(io);
        ImGui::NewFrame();
        drawWindow(scene);
        // Kept for wantsPointerAt, which is asked about presses between this frame and the next.
        popupOpen_ =
            ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
        ImGui::Render();
        if (gpu_) {
            // draw() paints into the framebuffer bound at the time, so the display's frame is made
            // the target first.
            display_.beginFrame();
            gpu_->draw(*ImGui::GetDrawData(), display_.width(), display_.height());
        }
    }
    // The next frame's count starts after the overlay's own work.
    if (countAllocations_) allocationMark_ = countAllocations_();
}

void DebugPanel::drawWindow(Scene& scene) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    // A starting size only; later the user's own sizing holds. A 1280 by 720 display gives 440 by
    // 432, while one 400 wide gives 384, leaving 8 pixels on each side.
    ImGui::SetNextWindowSize(ImVec2(std::min(440.0f, screen.x - 16), screen.y * 0.6f),
                             ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    // False when the window is collapsed. Its contents are then skipped, but End must still be
    // called.
    if (ImGui::Begin("Debug (F1)")) {
        const FrameFigures& f = figures_;
        if (f.allocations >= 0)
            ImGui::Text("%.2f ms  physics steps %d  draw calls %d  allocations %lld",
                        f.frameMilliseconds, f.physicsSteps, f.drawCalls, f.allocations);
        else
            ImGui::Text("%.2f ms  physics steps %d  draw calls %d  allocations not counted",
                        f.frameMilliseconds, f.physicsSteps, f.drawCalls);
        ImGui::Separator();
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::BeginChild("tree", ImVec2(0, screen.y * 0.2f), true);
            for (size_t i = 0; i < scene.rootCount(); ++i) drawNode(scene.root(i));
            ImGui::EndChild();
        }
        // Looked up again each frame, since the object may have gone since it was selected.
        if (GameObject* object = selected_.get()) drawObject(*object);
        if (!sections.empty()) {
            ImGui::Separator();
            sections.invoke();
        }
    }
    // Must be read between Begin and End, while this is the current window. Done for a collapsed
    // window too, so the area that takes presses shrinks with it.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    window_ = {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
    ImGui::End();
}

std::span<const std::string_view> DebugPanel::layerNames() {
    const LayerTable& table = layers();
    // Views into the layer table's own strings, refreshed on each call; they last only as long as
    // those strings do.
    for (size_t i = 0; i < layerNames_.size(); ++i) layerNames_[i] = table.names[i];
    return layerNames_;
}

void DebugPanel::drawNode(GameObject& object) {
    // The nodes share the labels "##active" and "##node", so the object's address is what tells
    // their widgets apart.
    ImGui::PushID(&object);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) object.setActive(active);
    ImGui::SameLine();
    // Opening only by the arrow leaves a click on the name free to select.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // Also true for an object that is active itself but has an inactive ancestor.
    const bool dim = !object.activeInHierarchy();
    if (dim) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx("##node", flags, "%s", object.name().c_str());
    if (dim) ImGui::PopStyleColor();
    // Asks about the last item drawn, so it must come before the layer's text. A click that opened
    // or closed the node does not select.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
    const auto& names = layers().names;
    const int layer = object.layer();
    // Layer 0 goes unlabelled, and a number outside the table is not looked up.
    if (layer > 0 && size_t(layer) < names.size()) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", names[size_t(layer)].c_str());
    }
    if (open) {
        for (size_t i = 0; i < object.childCount(); ++i) drawNode(object.child(i));
        // TreeNodeEx pushes a level only when it returns true, so the pop belongs inside this
        // branch.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugPanel::drawObject(GameObject& object) {
    // The object's own fields have setters: each shows a copy and hands an edit over.
    const auto edit = [&](std::string_view name, auto value, auto&& apply) {
        // Compared so that the setter runs on an edit, not on every frame the field is shown.
        const auto before = value;
        fields_.field(name, value);
        if (value != before) apply(value);
    };
    // Ids differ from object to object, so a text edit in progress does not carry over to the next
    // selection.
    ImGui::PushID(&object);
    if (ImGui::CollapsingHeader("Selected object", ImGuiTreeNodeFlags_DefaultOpen)) {
        Transform& t = object.transform();
        edit("name", object.name(), [&](const std::string& v) { object.setName(v); });
        edit("active", object.activeSelf(), [&](bool v) { object.setActive(v); });
        int layer = object.layer();
        fields_.enumField("layer", layer, layerNames());
        if (layer != object.layer()) object.setLayer(layer);
        edit("position", t.localPosition(), [&](Vec3 v) { t.setLocalPosition(v); });
        edit("rotation", t.localRotation(), [&](Quat v) { t.setLocalRotation(v); });
        edit("scale", t.localScale(), [&](Vec3 v) { t.setLocalScale(v); });
    }
    drawComponents(object);
    ImGui::PopID();
}

void DebugPanel::drawComponents(GameObject& object) {
    // By index: enabling a component may add others to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        // Refers to the component, not its slot, so it stays valid if setEnabled below makes the
        // list grow.
        Component& component = *object.components()[i];
        if (component.isDestroyed()) continue;
        const std::string_view type = component.typeName();
        // A string_view need not end in a zero, which ImGui expects, hence the copy. Names over
        // 127 characters are cut.
        std::snprintf(text_.data(), text_.size(), "%.*s", int(type.size()), type.data());
        // Keeps two components of the same type apart, as their headers read alike.
        ImGui::PushID(&component);
        if (ImGui::CollapsingHeader(text_.data(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = component.enabled();
            if (ImGui::Checkbox("enabled", &enabled)) component.setEnabled(enabled);
            component.visitFields(fields_);
        }
        ImGui::PopID();
    }
}

}  // namespace engine
