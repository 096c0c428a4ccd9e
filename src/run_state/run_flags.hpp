#pragma once

namespace updraft {

// The run state that every part of the game reads: whether a run is on, the two protections
// and the switches. Class-wide; GameManager shows them under the same names.
struct RunFlags {
  static inline bool playing = false;
  static inline bool PlayerProtected = false;            // hazards break on contact
  static inline bool PlayerProtectedFromShield = false;  // the next hazard breaks the shield
  static inline int hasMusic = 0;                        // 1 = on
  static inline int hasSounds = 0;                       // 1 = on
  // Development keys (level colours, instant death, erase profile, ...) act only when the app
  // was started with --dev-keys: on a desktop the F key alone would erase a player's profile.
  static inline bool developmentKeys = false;

  // A new scene starts from clean flags (tests build many scenes in one process).
  static void ResetForNewScene() {
    playing = PlayerProtected = PlayerProtectedFromShield = developmentKeys = false;
    hasMusic = hasSounds = 0;
  }
};

}  // namespace updraft
