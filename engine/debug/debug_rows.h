#pragma once
// Rows of labelled buttons for the debug panel's extra sections (DebugPanel::sections), so that
// a service above the engine draws its tools without knowing the panel's drawing library. Call
// them only from a section's callback, while the panel draws.
//
//   engine::debug_rows::label("Lang :");
//   if (engine::debug_rows::button("FR", current)) ...
//   engine::debug_rows::endRow();
#include <string_view>

namespace engine::debug_rows {

// A label starting a row of widgets.
void label(std::string_view text);
// A button after the previous widget of the row, captioned in green when `highlighted`; true in
// the frame it is pressed.
bool button(std::string_view caption, bool highlighted);
// Ends the row: the next widget starts a line of its own.
void endRow();

}  // namespace engine::debug_rows
