#pragma once
#include "app/options.h"

namespace deflect::app {

// --preview-ambiance DIR: the game started offscreen on one level (--level, default 10, whose first
// section holds every kind of enemy; --seed, default 1), then one frame of it per theme of the
// ambiance list (and per fire variant), the same section with the knight and the enemies in place:
// DIR/NAME.png each and DIR/contact-sheet.png. Says where on stdout (problems on stderr); exit 0
// when every picture was written, 1 otherwise. --frames N: frames played in each theme before its
// picture.
int runAmbiancePreview(const Options& options);

}  // namespace deflect::app
