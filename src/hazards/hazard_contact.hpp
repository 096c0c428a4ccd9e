#pragma once

namespace updraft {

class Collider;
class GameManager;
class Input;

// What a touch did. The hazard breaks after the shield or a boost took the hit.
enum class ContactResult { Ignored, ShieldBroken, Killed, Protected };

// The rule every hazard shares when something touches it: only the character counts, only
// during a run and only while the hazard is whole; a shield is spent, a boost or grace period
// breaks the hazard, and anything else ends the run.
class HazardContact {
 public:
  static ContactResult Touch(GameManager* gm, const Collider& other, bool broken);
  static bool BreaksHazard(ContactResult result) {
    return result == ContactResult::ShieldBroken || result == ContactResult::Protected;
  }
  // The development key that breaks every hazard on screen while it is held.
  static bool BreakKeyHeld(const Input& input);
};

}  // namespace updraft
