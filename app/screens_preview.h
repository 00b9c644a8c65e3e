#pragma once
#include "app/options.h"

namespace deflect::app {

// --preview-screens DIR [--language CODE]: the game started offscreen in a data folder of its
// own and taken through its screens -- the main menu, in game, paused, the game over with the
// revive offer, the victory -- one picture each (DIR/main_menu.png, ...), in the one language
// or, without --language, in every locale (DIR/CODE/main_menu.png, ...) with a contact sheet of
// the main menus (DIR/languages.png). Beside the pictures, texts.txt lists each screen's visible
// texts. A text showing a missing key ("#key#", "#####") or a character no font has is a
// problem. Says where on stdout (problems on stderr); exit 0 when every picture was written
// and there was no problem, 1 otherwise.
int runScreensPreview(const Options& options);

}  // namespace deflect::app
