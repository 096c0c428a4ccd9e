#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/picture_atlas.hpp"
#include "platform/render/picture_rasteriser.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_batch.hpp"
#include "platform/render/text_rasteriser.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace updraft {

class DrawRecording;
class GlyphAtlas;

// Draws with an SDL_Renderer, either into a window (letterboxed game area) or into an
// off-screen surface that needs no display at all (headless screenshots, tests).
// Pictures are SVGs from <asset dir>/sprites/<name>.svg or shapes drawn in code; text uses one
// TrueType font. Every texture is cached and let go after a few seconds unused. Labels are drawn
// as glyphs from one atlas per font pixel height, so new text costs no new texture; small
// pictures share one picture atlas. Quads that follow each other on one texture (sprites,
// glyphs, lines) reach SDL as one geometry call.
class SdlRenderer : public Renderer {
 public:
  // How a picture has been drawn lately, as the cache sees it when it is wanted at a new size.
  struct Motion {
    int otherSizes = 0;          // other sizes drawn in the last half second
    bool newEveryFrame = false;  // the size drawn the frame before was new then too
  };

  // Null with the reason when SDL cannot make a renderer; otherwise `message` names the one made.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, std::string& message, bool software = false,
                                                      bool vsync = true);
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& message);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetAssetDirectory(const std::string& path);  // sprites are <path>/sprites/<name>.svg
  void SetFont(const std::string& path);
  // The game's rectangle in output pixels; the rest of the window stays black.
  void SetGameArea(int x, int y, int w, int h);
  // The whole drawable size in output pixels (high-DPI aware), to place the game area in.
  void OutputSize(int& w, int& h) const;
  // Keeps a copy of the next finished frame for SavePng. Costs nothing until asked.
  void RequestCapture();

  // How long a texture may go undrawn before it is let go: both this many frames and this many
  // milliseconds must pass (defaults: 120 frames and 3 s).
  void SetCacheLifetime(std::uint64_t frames, std::uint64_t milliseconds);

  // While set, every frame's SDL calls are also written to `recording` (cleared at BeginFrame),
  // to be replayed through bare SDL. Null stops. The recording must outlive its use here.
  void SetRecording(DrawRecording* recording);

  // While on, a frame that would show exactly what the last one presented is neither drawn nor
  // presented (a window keeps showing it); off by default, and always off for a capture.
  void SetSkipUnchangedFrames(bool skip);
  // Small pictures share the picture atlas and pictures join the batches: on by default on a GPU,
  // where each call costs. A software renderer saves nothing by it, and it draws a turned copy
  // with other pixels than two turned triangles, so there it is off and pictures look exactly as
  // they always have. Takes effect for pictures made from now on.
  void SetBatchPictures(bool on) { batchPictures = on; }
  // The window was uncovered or resized: the next frame is drawn whatever it holds.
  void RequestRedraw() { redrawRequested = true; }
  bool LastFrameSkipped() const { return lastSkipped; }
  std::size_t FramesSkipped() const { return framesSkipped; }
  bool RedrawNeeded() const override { return !skipUnchanged || redrawRequested || captureRequested; }
  void FrameSkipped() override;
  std::uint64_t ContentVersion() const override;

  // Counters for tests and the frame statistics.
  std::size_t TexturesMade() const { return texturesMade; }
  std::size_t CachedTextures() const { return cache.size(); }
  std::size_t TexelsHeld() const;  // in the picture and text textures kept, the picture atlas included
  std::size_t GlyphImagesMade() const;  // glyphs and icons put into atlases so far
  std::size_t LiveAtlases() const;
  std::size_t PicturesInAtlas() const { return pictureAtlas.Placed(); }
  std::size_t DrawCalls() const { return drawCalls; }  // SDL draw calls in the last frame begun

  int PixelWidth() const override;
  int PixelHeight() const override;
  void BeginFrame(Color clear) override;
  TextureHandle Picture(std::string_view name, int pixelWidth, int pixelHeight, float corner) override;
  TextureHandle Text(std::string_view text, int pixelHeight, Color color, std::string_view iconName, Color outline,
                     int outlinePixels) override;
  bool LayOutText(std::string_view text, const TextStyle& style, TextRun& run) override;
  bool KeepTextRun(const TextRun& run) override;
  void DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha, bool flipX) override;
  void TextureSize(TextureHandle texture, int& w, int& h) const override;
  bool Touch(TextureHandle texture) override;
  void DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint, bool flipX,
                   const PixelRect* clip) override;
  void DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) override;
  void FillRect(const PixelRect& rect, Color color) override;
  void EndFrame() override;
  bool SavePng(const std::string& path, std::string& message) override;

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    int w = 0;  // the size the picture is asked for (a stretched one is smaller in texels)
    int h = 0;
    SpriteBatch::TexRect tex{0, 0, 1, 1};  // where its texels are in the texture
    SDL_Rect source{};                     // the same in texels; empty = the whole texture
    bool shared = false;                   // in the picture atlas, whose texture is not its own
    std::uint16_t generation = 0;
    std::uint64_t lastFrame = 0;
    std::uint64_t lastMs = 0;
    bool pinned = false;  // the placeholder: never let go
  };
  // What a cached texture was made from; compared on a hit so a hash collision is harmless.
  struct CacheEntry {
    bool isText = false;
    std::string name;  // picture name, or the text
    std::string icon;
    int a = 0;  // picture: width, height, corner; text: height, outline pixels
    int b = 0;
    int c = 0;
    std::uint32_t color = 0;
    std::uint32_t outline = 0;
    bool stretched = false;  // a picture on the move, made from fewer texels than it is drawn
    int texelsW = 0;         // the raster's own size, when stretched
    int texelsH = 0;
    std::uint64_t made = 0;  // the frame it was made in
    std::uint64_t settleFrames = 0;  // a stretched raster: frames at this size before it is made in full
    int slot = -1;           // -1 = nothing to draw
  };
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);

  TextureHandle HandleOf(int slot) const;
  int SlotOf(TextureHandle texture) const;  // -1 when stale or none
  int AddSlot(SDL_Surface* surface, bool mayShare = false);  // frees the surface
  int SharedSlot(SDL_Surface* surface);  // -1 when the atlas has no room
  int TakeSlot();
  void ClearPictureAtlas();
  int NewSlot();
  void FreeSlot(int slot);
  void MarkUsed(int slot);
  int PlaceholderSlot();
  TextureHandle Remember(std::uint64_t key, CacheEntry entry);
  Motion DropLeftSizes(std::string_view name, std::uint64_t keep);  // and how it has been drawn lately
  int TakeStretchedRaster(const CacheEntry& wanted);  // a sibling's raster of the same texels, or -1

  void Evict();
  GlyphAtlas* AtlasFor(int pixelHeight, int& index);
  GlyphAtlas* AtlasOf(const TextRun& run) const;
  void EvictAtlases();
  void Batch(SDL_Texture* texture, const SpriteBatch::Frame& frame, const PixelRect& box,
             const SpriteBatch::TexRect& tex, SDL_Color color);
  void FlushBatch();
  void Copy(const Slot& slot, const PixelRect& dst, float rotationDegrees, SDL_Color color, bool flipX,
            const SDL_Rect* clip);
  void RecordGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
  bool ReadFrame(SDL_Surface*& out, std::string& message);

  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // off-screen only
  int areaX = 0;
  int areaY = 0;
  int areaW = 0;
  int areaH = 0;

  PictureRasteriser pictures;
  TextRasteriser fonts{pictures};

  std::vector<Slot> slots;
  std::vector<int> freeSlots;
  std::unordered_map<std::uint64_t, CacheEntry> cache;
  int placeholder = -1;
  std::uint16_t generationSeed = 0;
  std::size_t texturesMade = 0;

  std::vector<std::unique_ptr<GlyphAtlas>> atlases;  // a run names its atlas by index here
  std::uint32_t atlasStamps = 0;
  std::size_t retiredGlyphImages = 0;   // made by atlases since let go
  PictureAtlas pictureAtlas;
  SpriteBatch batch;
  bool batchPictures = true;
  std::size_t drawCalls = 0;
  DrawRecording* recording = nullptr;

  std::uint64_t unusedFrames = 120;
  std::uint64_t unusedMs = 3000;
  std::uint64_t frame = 0;
  std::uint64_t frameMs = 0;
  bool inFrame = false;
  std::uint64_t framesFinished = 0;
  bool captureRequested = false;
  bool skipUnchanged = false;
  bool redrawRequested = true;
  bool lastSkipped = false;
  std::size_t framesSkipped = 0;
  std::size_t texturesFreed = 0;
  std::size_t texturesAtHeapReturn = 0;  // texturesMade when the freed heap last went back
  std::uint64_t frameOfHeapReturn = 0;
  SDL_Surface* captured = nullptr;
};

}  // namespace updraft
