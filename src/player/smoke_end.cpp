/*
 * Hands the puff's object to the GameManager's smoke-end pool.
 */
#include "player/smoke_end.hpp"

#include "game_flow/game_manager.hpp"

namespace updraft {

void SmokeEnd::ReturnToPool() {
  if (gm) gm->AddToSmokeEndPool(Object());
}

}  // namespace updraft
