#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/safe_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(CanvasScaler, FollowsTheMatchedSide) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    };
    constexpr auto kExpand = ScreenMatchMode::Expand;
    constexpr auto kShrink = ScreenMatchMode::Shrink;
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 2340}, 0, 1.0f},
        {{1080, 2340}, 1, 1.21875f},
        {{1536, 2048}, 0, 1.42222f},
        {{1536, 2048}, 1, 1.06667f},
        // Halfway on a log scale: the geometric mean of the two.
        {{1536, 2048}, 0.5f, 1.23168f},
        {{0, 0}, 0, 1.0f},
        // The whole reference on screen: the tall phone by its width, the tablet by its height;
        // or the screen filled: the other way round.
        {{1080, 2340}, 1, 1.0f, kExpand},
        {{1536, 2048}, 0, 1.06667f, kExpand},
        {{540, 960}, 0, 0.5f, kExpand},
        {{1080, 2340}, 0, 1.21875f, kShrink},
        {{1536, 2048}, 1, 1.42222f, kShrink},
        {{0, 0}, 0, 1.0f, kExpand},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canvasScaleFactor(c.screen, kReferenceResolution, c.match, c.mode), c.scale,
                    1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match << " mode "
            << enumNames(c.mode)[size_t(c.mode)];
}

// A canvas matching the width, and elements anchored to its corners, its middle and its sides,
// on a small phone, a tall phone and a tablet: where each lands on the screen, in pixels.
TEST(ScreenRectLayout, AnchorsPlaceElementsOnEveryScreen) {
    struct Element {
        const char* name;
        RectAnchoring anchoring;
    };
    const Element elements[] = {
        // A 200 x 100 button 50 units in from the top-left corner.
        {"topLeft", {{0, 1}, {0, 1}, {0, 1}, {50, -50}, {200, 100}}},
        // A 300 x 300 panel in the middle.
        {"middle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}}},
        // A bar along the bottom, 40 units in from each side, 120 high.
        {"bottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-80, 120}}},
        // A gauge filling 40 % of the width, by its anchor-max.
        {"gauge", {{0, 0.5f}, {0.4f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 50}}},
    };
    struct Case {
        Vec2 screen;
        UiRect expected[4];
    };
    const Case cases[] = {
        {{540, 960},
         {{{25, 885}, {125, 935}},
          {{195, 405}, {345, 555}},
          {{20, 0}, {520, 60}},
          {{0, 467.5f}, {216, 492.5f}}}},
        {{1080, 2340},
         {{{50, 2190}, {250, 2290}},
          {{390, 1020}, {690, 1320}},
          {{40, 0}, {1040, 120}},
          {{0, 1145}, {432, 1195}}}},
        {{1536, 2048},
         {{{71.11f, 1834.67f}, {355.56f, 1976.89f}},
          {{554.67f, 810.67f}, {981.33f, 1237.33f}},
          {{56.89f, 0}, {1479.11f, 170.67f}},
          {{0, 988.44f}, {614.4f, 1059.56f}}}},
    };
    for (const Case& c : cases) {
        Scene scene;
        Canvas& canvas = scene.createObject("Canvas").addComponent<Canvas>();
        ScreenRect* rects[4];
        for (int i = 0; i < 4; ++i) {
            GameObject& o = scene.createObject(elements[i].name, &canvas.gameObject());
            ScreenRect& r = o.addComponent<ScreenRect>();
            const RectAnchoring& a = elements[i].anchoring;
            r.anchorMin = a.anchorMin;
            r.anchorMax = a.anchorMax;
            r.pivot = a.pivot;
            r.anchoredPosition = a.anchoredPosition;
            r.sizeDelta = a.sizeDelta;
            rects[i] = &r;
        }
        layOutCanvas(canvas, c.screen);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(elements[i].name) + " on " + std::to_string(int(c.screen.x)) +
                         "x" + std::to_string(int(c.screen.y)));
            expectNear(rects[i]->screenRect().min, c.expected[i].min, "min");
            expectNear(rects[i]->screenRect().max, c.expected[i].max, "max");
        }
    }
}

TEST(ScreenRectLayout, NestedRectanglesAndAMovedTransform) {
    Scene scene;
    Canvas& canvas = scene.createObject("Canvas").addComponent<Canvas>();
    GameObject& panel = scene.createObject("Panel", &canvas.gameObject());
    ScreenRect& outer = panel.addComponent<ScreenRect>();
    outer.sizeDelta = {400, 200};
    ScreenRect& inner = scene.createObject("Icon", &panel).addComponent<ScreenRect>();
    inner.anchorMin = inner.anchorMax = {1, 1};
    inner.pivot = {1, 1};
    inner.sizeDelta = {50, 50};
    layOutCanvas(canvas, {1080, 1920});
    expectNear(inner.screenRect().min, {690, 1010}, "inner in the panel's top-right corner");
    const uint32_t version = inner.layoutVersion();

    // Other code moving the transform moves the anchored position with it.
    inner.transform().setLocalPosition({150, 50, 0});
    layOutCanvas(canvas, {1080, 1920});
    expectNear(inner.anchoredPosition, {-50, -50}, "anchored position");
    expectNear(inner.screenRect().max, {690, 1010}, "moved");
    EXPECT_NE(inner.layoutVersion(), version);
    const uint32_t moved = inner.layoutVersion();
    layOutCanvas(canvas, {1080, 1920});
    EXPECT_EQ(inner.layoutVersion(), moved) << "an unchanged layout keeps its version";
}

// Right to left, a marked element reads from the other side (a pause button from the top-left
// corner to the top-right one, a gauge filling from the right, its label aligned the other way);
// an unmarked one stays; moved by code while mirrored, it keeps its place when laid out again.
TEST(ScreenRectLayout, RightToLeftMirrorsOnlyTheMarkedElements) {
    Scene scene;
    Canvas& canvas = scene.createObject("Canvas").addComponent<Canvas>();
    auto corner = [&](const char* name, bool marked) -> ScreenRect& {
        ScreenRect& r = scene.createObject(name, &canvas.gameObject()).addComponent<ScreenRect>();
        r.anchorMin = r.anchorMax = {0, 1};
        r.pivot = {0, 1};
        r.anchoredPosition = {36, -36};
        r.sizeDelta = {150, 150};
        r.mirrorInRightToLeft = marked;
        return r;
    };
    ScreenRect& pause = corner("Pause", true);
    ScreenRect& title = corner("Title", false);
    ScreenRect& gauge = scene.createObject("Gauge", &pause.gameObject()).addComponent<ScreenRect>();
    gauge.anchorMin = {0.1f, 0};
    gauge.anchorMax = {0.5f, 1};
    gauge.sizeDelta = {0, 0};
    gauge.mirrorInRightToLeft = true;

    layOutCanvas(canvas, {1080, 1920});
    expectNear(pause.screenRect().min, {36, 1734}, "left to right");
    const uint32_t version = pause.layoutVersion();
    layOutCanvas(canvas, {1080, 1920}, nullptr, true);
    EXPECT_TRUE(pause.mirrored());
    EXPECT_FALSE(title.mirrored());
    expectNear(pause.screenRect().min, {1080 - 36 - 150, 1734}, "mirrored to the right");
    expectNear(title.screenRect().min, {36, 1734}, "unmarked stays");
    // Within its mirrored parent, from 10 % to 50 % read from the right.
    expectNear(gauge.screenRect().min, {894 + 75, 1734}, "child from the right");
    expectNear(gauge.screenRect().max, {894 + 135, 1884}, "child from the right");
    EXPECT_NE(pause.layoutVersion(), version);
    expectNear(pause.anchoredPosition, {36, -36}, "the stored place stays");

    pause.transform().setLocalPosition(pause.transform().localPosition() + Vec3(-100, 0, 0));
    layOutCanvas(canvas, {1080, 1920}, nullptr, true);
    expectNear(pause.screenRect().min, {1080 - 136 - 150, 1734}, "moved while mirrored");
    expectNear(pause.anchoredPosition, {136, -36}, "kept in the left-to-right reading");
    layOutCanvas(canvas, {1080, 1920});
    expectNear(pause.screenRect().min, {136, 1734}, "back to left to right");
}

TEST(ScreenRectLayout, SafeAreaInsetsShrinkAFittedPanel) {
    simulateSafeArea(SafeAreaInsets{0, 100, 0, 50});  // a notch above, a bar below (pixels)
    Scene scene;
    Canvas& canvas = scene.createObject("Canvas").addComponent<Canvas>();
    ScreenRect& safe = scene.createObject("Safe", &canvas.gameObject()).addComponent<ScreenRect>();
    safe.fitSafeArea = true;
    layOutCanvas(canvas, {540, 960});
    simulateSafeArea(std::nullopt);
    expectNear(safe.screenRect().min, {0, 50}, "min");
    expectNear(safe.screenRect().max, {540, 860}, "max");
    expectNear(canvas.safeRect().size(), {1080, 1620}, "safe area in canvas units");
}

}  // namespace
}  // namespace engine
