#pragma once

namespace updraft {

// In the browser the profile's folder lives in memory and is copied to the page's lasting storage
// (IndexedDB) only when asked: this asks, once a transaction is committed. The page folds calls that
// come while a copy is under way into one more copy. Does nothing outside the browser.
void SaveBrowserStorage();

}  // namespace updraft
