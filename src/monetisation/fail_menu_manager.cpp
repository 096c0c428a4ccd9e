/*
 * Hides its own object once the pointer goes down over it.
 */
#include "monetisation/fail_menu_manager.hpp"

#include "platform/input/input.hpp"

namespace updraft {

void FailMenuManager::OnPointerOver() {
  if (GetInput().PointerWentDown()) Object().SetActive(false);
}

}  // namespace updraft
