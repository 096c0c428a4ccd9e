#pragma once

#include "app/state_value.hpp"

namespace updraft {

class GameHost;
class PrefStore;

// `dump state`: the run flags, menus, character, score and wallet as the game sees them.
StateValue DumpState(GameHost& host);
// `dump prefs`: every key of the profile with its value.
StateValue DumpPrefs(const PrefStore& prefs);

}  // namespace updraft
