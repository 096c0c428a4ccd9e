/*
 * At wake, looks up the layer's number by its name and writes it, with the order, onto the text
 * label, or onto the sprite when there is no label.
 */
#include "audio_ui/fix_sorting_layer.hpp"

#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "scene/layers.hpp"

namespace updraft {

void FixSortingLayer::Awake() {
  const int layer = layers::ByName(SortingLayerName);
  // A negative number means the name is unknown; the order is then left alone as well.
  if (layer < 0) {
    if (Log* log = GetServices().log)
      log->Warning("FixSortingLayer on '" + std::string(Object().Name()) + "': no sorting layer named '" +
                   SortingLayerName + "'; the object keeps its layer");
    return;
  }
  if (TextLabel* text = Object().Get<TextLabel>()) {
    text->sortingLayer = layer;
    text->order = SortingOrder;
    return;
  }
  if (Sprite* sprite = Object().Get<Sprite>()) {
    sprite->sortingLayer = layer;
    sprite->order = SortingOrder;
  }
}

}  // namespace updraft
