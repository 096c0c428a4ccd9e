#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/frame_signature.hpp"
#include "platform/render/renderer.hpp"  // overlays draw through it

namespace updraft {

class Component;
class Scene;
class Sprite;
class TextLabel;
class Line;

// Draws every live sprite, label and line of the scene through the main camera, sorted by
// sorting layer, then order, then scene order; then the overlays (advert and store demos).
class DrawSystem {
 public:
  explicit DrawSystem(Scene& scene);
  ~DrawSystem();  // out of line: Item is only complete in the source
  void Add(Sprite& sprite);
  void Add(TextLabel& label);
  void Add(Line& line);
  // Draws the frame, or, when the renderer allows it and the frame would show exactly what the
  // last one showed, tells the renderer it was skipped.
  void Draw(Renderer& renderer);

  // Something drawn on top of the scene in pixel space (the demo advert and store windows).
  class Overlay {
   public:
    virtual ~Overlay() = default;
    virtual void DrawOverlay(Renderer& renderer) = 0;
  };
  void AddOverlay(Overlay& overlay) { overlays.push_back(&overlay); }

  // Rounds a wanted raster size up to a few stable steps, so that a sprite whose scale is
  // animated reuses a handful of textures instead of making one per frame.
  static int PixelBucket(float pixels);

 private:
  enum class Kind : std::uint8_t { Sprite, Label, Line };
  struct Registered {
    Kind kind;
    Component* component;
  };
  struct Item;
  struct View;

  void Walk(Renderer& renderer);
  bool Unchanged(Renderer& renderer);
  void Gather();
  void DrawSprite(Renderer& renderer, Sprite& sprite, const View& view);
  void DrawLabel(Renderer& renderer, TextLabel& label, const View& view);
  bool LayOutLabel(Renderer& renderer, TextLabel& label, int pixelHeight);
  void DrawLine(Renderer& renderer, Line& line, const View& view);
  View MakeView(const Renderer& renderer) const;

  Scene& scene;
  std::vector<Registered> registered;  // scene order: the order they were attached
  std::vector<Overlay*> overlays;
  std::vector<Item> items;  // reused every frame
  FrameSignature signature;
};

}  // namespace updraft
