// The debug panel as a tester sees it, drawn offscreen from its shipped template at half the
// reference size: the password entry, the tools, and the level list of the shipped sections.
// The three side by side are kept as debug_panel.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/render/png.h"
#include "engine/ui/text_label.h"
#include "game/config/core_def.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/shell/app_controller.h"
#include "game/screens/ui_debug.h"
#include "tests/engine/ui/ui_offscreen.h"
#include "tests/game/game_world.h"
#include "toolkit/ui/ui_debug_toggle.h"

namespace {

class DebugPanelPicture : public engine::UiOffscreenAt<540, 960> {
protected:
    // The picture just drawn, into columns [column * width, (column + 1) * width) of `sheet`.
    void keep(std::vector<uint8_t>& sheet, int column) const {
        const int sheetWidth = kWidth * 3;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgb c = at(x, y);
                uint8_t* p = &sheet[(size_t(y) * sheetWidth + size_t(column * kWidth + x)) * 4];
                p[0] = uint8_t(c.r);
                p[1] = uint8_t(c.g);
                p[2] = uint8_t(c.b);
                p[3] = 255;
            }
    }
};

TEST_F(DebugPanelPicture, PasswordToolsAndLevelList) {
    game_test::registerTypes();
    ASSERT_TRUE(engine::loadLayers(assets.resolvePath("config/layers.json").string()));
    // The run's configuration, for the level list: the shipped one.
    engine::GameObject& game = scene.createObject("Game");
    game.setActive(false);
    auto& core = scene.createObject("Core", &game).addComponent<game::CoreController>();
    core.def = {assets.load<game::CoreDef>("config/core.json"), "config/core.json"};
    auto& app = scene.createObject("App", &game).addComponent<game::AppController>();
    app.coreGame = engine::Ref<game::CoreController>(&core);
    game.setActive(true);

    std::string error;
    const auto source = assets.tryLoad<engine::Template>("templates/ui_debug.json", error);
    ASSERT_TRUE(source) << error;
    engine::GameObject& panel = engine::instantiate(*source, scene);
    panel.setActive(true);
    auto& toggle = *panel.getComponent<toolkit::UIDebugToggle>();
    std::vector<uint8_t> sheet(size_t(kWidth) * 3 * kHeight * 4);

    toggle.SetEnabled(true);  // as after four quick taps
    frame();
    save("debug_password.png");
    keep(sheet, 0);
    // The backdrop dims the picture; the entry field is light.
    expectColor(10, 950, {3, 4, 8}, "backdrop", 6);
    expectColor(kWidth / 2, 240, {242, 245, 250}, "password field", 8);

    toggle.passInput->text =
        toggle.password.empty() ? std::string(toggle.buildDefaultPassword) : toggle.password;
    toggle.SubmitPassword();
    frame();
    frame();
    save("debug_tools.png");
    keep(sheet, 1);
    expectColor(kWidth / 2, 130, {217, 77, 77}, "reset button", 8);

    game::UIDebug* debug = toggle.lockedPanel->getComponent<game::UIDebug>();
    ASSERT_TRUE(debug);
    debug->OpenLevels();
    frame();
    frame();
    save("debug_levels.png");
    keep(sheet, 2);
    EXPECT_EQ(debug->searchResultList->childCount(), core.def->sections.size() + 1);

    const char* folder = std::getenv("DEFLECT_UI_PICTURES");
    const std::filesystem::path dir = folder && *folder ? folder : testing::TempDir();
    EXPECT_TRUE(engine::writePng(dir / "debug_panel.png", sheet, kWidth * 3, kHeight, error))
        << error;
}

}  // namespace
