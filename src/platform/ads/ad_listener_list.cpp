/*
 * Fans each piece of advert news out to the registered listeners. It keeps bare pointers and owns
 * nothing, so a listener must outlive the list. Add must not be called from a callback, as
 * push_back may move the storage being walked.
 */
#include "platform/ads/ad_listener_list.hpp"

namespace updraft {

void AdListenerList::Add(AdListener& listener) {
  for (AdListener* known : listeners) {
    if (known == &listener) return;  // told twice would grant a reward twice
  }
  listeners.push_back(&listener);
}

void AdListenerList::Ready(std::string_view placement) {
  for (AdListener* listener : listeners) listener->OnAdReady(placement);
}

void AdListenerList::Error(std::string_view message) {
  for (AdListener* listener : listeners) listener->OnAdError(message);
}

void AdListenerList::Started(std::string_view placement) {
  for (AdListener* listener : listeners) listener->OnAdStarted(placement);
}

void AdListenerList::Finished(std::string_view placement, AdResult result) {
  for (AdListener* listener : listeners) listener->OnAdFinished(placement, result);
}

}  // namespace updraft
