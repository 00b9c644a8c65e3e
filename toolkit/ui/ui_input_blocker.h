#pragma once
// A marker: a touch that starts on this element is the UI's, never the game's (see
// UIUtils::IsInputBlocked). The element needs a graphic that takes hits.
//
//   {"type": "UIInputBlocker"}
#include "engine/core/component.h"

namespace toolkit {

class UIInputBlocker : public engine::Component {};

}  // namespace toolkit
