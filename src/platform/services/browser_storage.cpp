#include "platform/services/browser_storage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page defines the copy (web/index.html); before it has, there is nothing to save to.
EM_JS(void, UpdraftPersistProfile, (), {
  if (Module.persistProfile) Module.persistProfile();
});
#endif

namespace updraft {

void SaveBrowserStorage() {
#ifdef __EMSCRIPTEN__
  UpdraftPersistProfile();
#endif
}

}  // namespace updraft
