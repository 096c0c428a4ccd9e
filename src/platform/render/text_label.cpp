/*
 * Changes a label's text and puts the label on the scene's draw list when it is attached.
 */
#include "platform/render/text_label.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/draw_system.hpp"

namespace updraft {

// An equal text returns early, leaving the string untouched.
void TextLabel::SetText(std::string_view value) {
  if (text == value) return;
  text.assign(value);
}

void TextLabel::OnAttached() { GetScene().Drawing().Add(*this); }

}  // namespace updraft
