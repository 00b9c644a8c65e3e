/*
 * Gathers the enabled canvases, lays them out, lets their graphics prepare quads and joins these
 * into one vertex list with a range per canvas, then uploads and draws it. render runs prepare
 * first and takes the batches and the changed flag from it. The lists are members, so their
 * storage serves again next frame, and the joined vertices are rebuilt only when a graphic or the
 * drawing order changed. Apart from that, the system sends touches to the widgets and typed text
 * to the one focused field.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_gpu.h"

namespace engine {

UiSystem::UiSystem(Display* display, Assets& assets) : display_(display), resources_(assets) {
    if (!display_ || !display_->hasGpu()) return;
    display_->beginFrame();
    gpu_ = std::make_unique<UiGpu>();
    std::string error;
    if (!gpu_->ready(error)) {
        log::error("UI drawing disabled: " + error);
        gpu_.reset();
    }
}

UiSystem::~UiSystem() {
    if (gpu_) display_->beginFrame();  // its context, for releasing the GPU objects
}

void UiSystem::beginFrame(Scene& scene) {
    const Input* input = scene.service<Input>();
    if (!input) return;
    // Comes before the focus check, which asks pressedBy about this frame's presses.
    pointers_.update(scene, *input);
    // A press anywhere but on the focused field ends its editing.
    if (TextInput* field = focused_.get())
        for (int i = 0; i < input->touchCount(); ++i)
            if (input->touch(i).phase == TouchPhase::Began &&
                pointers_.pressedBy(input->touch(i).fingerId) != field) {
                focus(nullptr);
                break;
            }
}

void UiSystem::focus(TextInput* field) {
    TextInput* current = focused_.get();
    if (current == field) return;
    if (current) current->setFocused(false);
    focused_ = field;
    if (field) field->setFocused(true);
    if (host_) {
        // The host hears only of the change between no field and some field; moving focus from one
        // field to another leaves the text input running.
        if (field && !current) host_->startTextInput();
        if (!field && current) host_->stopTextInput();
    }
}

bool UiSystem::typeText(std::string_view utf8) {
    TextInput* field = focused_.get();
    if (!field) return false;
    field->insertText(utf8);
    return true;
}

bool UiSystem::pressKey(TextKey key) {
    TextInput* field = focused_.get();
    if (!field) return false;
    field->pressKey(key);
    return true;
}

void UiSystem::prepare(Scene& scene, Vec2 screenSize) {
    const auto start = std::chrono::steady_clock::now();
    screenSize_ = screenSize;
    stats_ = {};
    const std::span<Canvas* const> enabled = Canvas::enabled(scene);
    // A copy, so sorting leaves the list behind the span in its own order.
    canvases_.assign(enabled.begin(), enabled.end());
    // By sort order, in enabling order within one (an insertion sort: stable_sort allocates).
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);

    // Lay out and collect canvas by canvas; the batch of a canvas is its items' quads.
    items_.clear();
    batches_.clear();
    size_t firstItem = 0;
    bool changed = false;
    for (Canvas* canvas : canvases_) {
        layOutCanvas(*canvas, screenSize_, &items_, rightToLeft_);
        batches_.push_back({firstItem, items_.size() - firstItem});  // items for now
        firstItem = items_.size();
    }
    // A full atlas starts over while graphics prepare: those prepared before hold regions that
    // are gone, so the pass runs again (at most once more; the new atlas holds one screen).
    for (int pass = 0; pass < 2; ++pass) {
        const uint32_t generation = resources_.atlas.generation();
        for (const UiDrawItem& item : items_)
            if (item.graphic->prepare(resources_, item.alpha)) {
                changed = true;
                ++stats_.rebuiltGraphics;
            }
        // Same generation: no restart during this pass, so the regions its graphics took are still
        // there.
        if (resources_.atlas.generation() == generation) break;
    }
    // Even when no graphic rebuilt its quads, some may have come, gone or changed places, which
    // the joined list must follow.
    if (lastItems_.size() != items_.size()) changed = true;
    for (size_t i = 0; !changed && i < items_.size(); ++i)
        changed = lastItems_[i] != items_[i].graphic;

    if (changed) {
        vertices_.clear();
        lastItems_.clear();
        for (Batch& batch : batches_) {
            const size_t first = vertices_.size() / 4;
            // Here firstQuad and quadCount still count items; they become quads at the end of the
            // loop, once the items are read.
            for (size_t i = batch.firstQuad; i < batch.firstQuad + batch.quadCount; ++i) {
                const auto& v = items_[i].graphic->mesh().vertices();
                vertices_.insert(vertices_.end(), v.begin(), v.end());
                lastItems_.push_back(items_[i].graphic);
            }
            batch = {first, vertices_.size() / 4 - first};
        }
    } else {
        // Same items, same quads: the batches keep last frame's ranges.
        size_t first = 0;
        // The batches were refilled with item ranges above, so they need turning into quads here
        // too: canvases of 3 and 5 quads give {0, 3} and {3, 5}.
        for (Batch& batch : batches_) {
            size_t quads = 0;
            for (size_t i = batch.firstQuad; i < batch.firstQuad + batch.quadCount; ++i)
                quads += items_[i].graphic->mesh().quadCount();
            batch = {first, quads};
            first += quads;
        }
    }
    stats_.canvases = int(canvases_.size());
    stats_.graphics = int(items_.size());
    stats_.quads = vertices_.size() / 4;
    stats_.uploaded = changed;
    // Rounds up per canvas: 16384 quads take one call, 16385 take two, and an empty canvas takes
    // none.
    for (const Batch& batch : batches_)
        if (batch.quadCount > 0)
            stats_.drawCalls +=
                int((batch.quadCount + UiGpu::kQuadsPerDraw - 1) / UiGpu::kQuadsPerDraw);
    stats_.prepareMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void UiSystem::render(Scene& scene) {
    Vec2 size = screenSize_;
    // With a display its current size wins over setScreenSize, and prepare stores it in
    // screenSize_.
    if (display_) size = Vec2(float(display_->width()), float(display_->height()));
    if (gpu_) display_->beginFrame();
    prepare(scene, size);
    if (!gpu_) return;
    // The flag tells whether the quads differ from last frame's; the atlas is passed either way.
    gpu_->upload(resources_.atlas, vertices_, stats_.uploaded);
    for (const Batch& batch : batches_)
        gpu_->draw(batch.firstQuad, batch.quadCount, int(size.x), int(size.y));
}

}  // namespace engine
