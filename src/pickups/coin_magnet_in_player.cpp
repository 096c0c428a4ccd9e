/*
 * Filters the field's contacts by tag and leaves it to StartMagnet to ignore coins already
 * collected.
 */
#include "pickups/coin_magnet_in_player.hpp"

#include "pickups/coin.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {

void CoinMagnetInPlayer::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "coin") return;
  if (Coin* coin = other.Object().Get<Coin>()) coin->StartMagnet();
}

}  // namespace updraft
