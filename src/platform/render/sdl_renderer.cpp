#include "platform/render/sdl_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/render/draw_recording.hpp"
#include "platform/render/glyph_atlas.hpp"

namespace updraft {

namespace {

constexpr std::string_view kShapePrefix = "shape:";
constexpr std::string_view kSolidRect = "shape:rect";
constexpr int kSolidRectTexels = 8;
constexpr int kLeftSizeDropPixels = 256 * 256;  // a quarter of a megabyte of texels
constexpr std::string_view kIconTag = "<sprite=0>";
constexpr int kMinTextPixels = 12;
constexpr int kMaxTexturePixels = 4096;
constexpr int kMaxSlots = 0xffff;
constexpr std::uint64_t kEvictEveryFrames = 60;

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::uint32_t Pack(Color c) {
  const SDL_Color s = ToSdl(c);
  return static_cast<std::uint32_t>(s.r) << 24 | static_cast<std::uint32_t>(s.g) << 16 |
         static_cast<std::uint32_t>(s.b) << 8 | s.a;
}

// FNV-1a over the key's parts: cheap, and a collision only costs a re-made texture.
struct KeyHash {
  std::uint64_t value = 1469598103934665603ull;
  KeyHash& Add(std::string_view bytes) {
    for (unsigned char ch : bytes) value = (value ^ ch) * 1099511628211ull;
    return Add(bytes.size());
  }
  KeyHash& Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) value = (value ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    return *this;
  }
};

SDL_Surface* NewSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// What a picture that could not be loaded looks like: loud enough to be noticed.
SDL_Surface* MagentaBox(int w, int h) {
  SDL_Surface* box = NewSurface(w, h);
  if (!box) return nullptr;
  SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 0x80, 0x00, 0x80, 0xff));
  const int border = std::max(1, std::min(w, h) / 8);
  const SDL_Rect inner{border, border, w - 2 * border, h - 2 * border};
  SDL_FillRect(box, &inner, SDL_MapRGBA(box->format, 0xff, 0x00, 0xff, 0xff));
  return box;
}

SDL_Surface* SvgFromMemory(const char* data, std::size_t size, int w, int h) {
  if (size == 0) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// SDL_image leaks what it parsed when an SVG has no size, so such files are turned away first.
bool LooksLikeSizedSvg(std::string_view bytes, std::string& reason) {
  const std::size_t start = bytes.find("<svg");
  const std::size_t end = start == std::string_view::npos ? start : bytes.find('>', start);
  if (end == std::string_view::npos) {
    reason = "no <svg> element";
    return false;
  }
  const std::string_view tag = bytes.substr(start, end - start);
  if (tag.find("width") == std::string_view::npos && tag.find("viewBox") == std::string_view::npos) {
    reason = "the <svg> element has neither a width nor a viewBox";
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "file not found or unreadable";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    reason = "empty file";
    return false;
  }
  return true;
}

}  // namespace

// --- creation -----------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* sdlRenderer, SDL_Surface* offscreen)
    : renderer(sdlRenderer), target(offscreen) {
  static std::uint16_t nextSeed = 0;
  generationSeed = nextSeed;
  nextSeed = static_cast<std::uint16_t>(nextSeed + 4099);
  if (TTF_Init() != 0) std::fprintf(stderr, "updraft: warning: SDL_ttf could not start (%s); text is not drawn\n", TTF_GetError());
  int w = 0;
  int h = 0;
  OutputSize(w, h);
  SetGameArea(0, 0, w, h);
  slots.reserve(256);
  cache.reserve(256);
  runVertices.reserve(256);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, std::string& message, bool software,
                                                         bool vsync) {
  if (!window) {
    message = "no window to draw into";
    return nullptr;
  }
  Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r && !software) {
    // No GPU driver: software drawing is slower but still plays.
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0}));
  }
  if (!r) {
    message = std::string("could not create an SDL renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  message = std::string("drawing with SDL renderer '") + (info.name ? info.name : "?") + "'";
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string& message) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    message = "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    message = std::string("could not create an off-screen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    message = std::string("could not create a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  message = "drawing off-screen at " + std::to_string(width) + "x" + std::to_string(height);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::~SdlRenderer() {
  atlases.clear();
  for (Slot& s : slots)
    if (s.texture) SDL_DestroyTexture(s.texture);
  CloseFonts();
  if (captured) SDL_FreeSurface(captured);
  SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
  TTF_Quit();
}

// --- settings -----------------------------------------------------------------------------------

void SdlRenderer::SetAssetDirectory(const std::string& path) {
  assetDirectory = path;
  svgSources.clear();  // the same names may now mean other files
}

void SdlRenderer::SetFont(const std::string& path) {
  atlases.clear();  // they borrow the fonts
  CloseFonts();
  fontPath = path;
  fontBytes.clear();
  fontFailed = false;
  std::string bytes;
  std::string reason;
  if (!ReadFile(path, bytes, reason)) {
    std::fprintf(stderr, "updraft: warning: font could not be loaded from %s (%s); text is not drawn\n", path.c_str(),
                 reason.c_str());
    fontFailed = true;
    return;
  }
  fontBytes.assign(bytes.begin(), bytes.end());
}

void SdlRenderer::SetGameArea(int x, int y, int w, int h) {
  areaX = x;
  areaY = y;
  areaW = std::max(0, w);
  areaH = std::max(0, h);
}

void SdlRenderer::OutputSize(int& w, int& h) const {
  w = 0;
  h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 && target) {
    w = target->w;
    h = target->h;
  }
}

void SdlRenderer::RequestCapture() { captureRequested = true; }

void SdlRenderer::SetRecording(DrawRecording* list) { recording = list; }

void SdlRenderer::SetCacheLifetime(std::uint64_t frames, std::uint64_t milliseconds) {
  unusedFrames = frames;
  unusedMs = milliseconds;
}

int SdlRenderer::PixelWidth() const { return areaW; }
int SdlRenderer::PixelHeight() const { return areaH; }

// --- the frame ----------------------------------------------------------------------------------

void SdlRenderer::BeginFrame(Color clear) {
  assert(!inFrame && "BeginFrame twice without EndFrame");
  inFrame = true;
  frameMs = SDL_GetTicks64();
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect area{areaX, areaY, areaW, areaH};
  SDL_RenderSetViewport(renderer, &area);
  const SDL_Color c = ToSdl(clear.WithAlpha(1));
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!recording) return;
  recording->Clear();
  recording->area = area;
  recording->clear = {c.r, c.g, c.b, 255};
}

void SdlRenderer::EndFrame() {
  assert(inFrame && "EndFrame without BeginFrame");
  if (captureRequested) {
    captureRequested = false;
    std::string message;
    if (!ReadFrame(captured, message)) std::fprintf(stderr, "updraft: warning: %s; no screenshot\n", message.c_str());
  }
  SDL_RenderPresent(renderer);
  inFrame = false;
  ++framesFinished;
  ++frame;
  if (frame % kEvictEveryFrames != 0) return;
  Evict();
  EvictAtlases();
}

bool SdlRenderer::ReadFrame(SDL_Surface*& out, std::string& message) {
  // A capture asked for every frame reuses its surface while the game area keeps its size.
  if (out && (out->w != areaW || out->h != areaH)) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (!out) out = SDL_CreateRGBSurfaceWithFormat(0, areaW, areaH, 24, SDL_PIXELFORMAT_RGB24);
  if (!out) {
    message = std::string("could not make a surface for the frame: ") + SDL_GetError();
    return false;
  }
  // The viewport is the game area, so a null rectangle reads exactly that.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, out->pixels, out->pitch) != 0) {
    message = std::string("could not read the frame back: ") + SDL_GetError();
    SDL_FreeSurface(out);
    out = nullptr;
    return false;
  }
  return true;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& message) {
  SDL_Surface* frameSurface = nullptr;
  bool owned = false;
  if (target && !inFrame && framesFinished > 0) {
    // Off screen the last finished frame is still in the target.
    if (!ReadFrame(frameSurface, message)) return false;
    owned = true;
  } else if (captured) {
    frameSurface = captured;
  } else {
    message = "no finished frame to save to " + path + " (call RequestCapture() before the frame is drawn)";
    return false;
  }
  const bool ok = IMG_SavePNG(frameSurface, path.c_str()) == 0;
  if (!ok) message = "could not write " + path + ": " + IMG_GetError();
  if (owned) SDL_FreeSurface(frameSurface);
  return ok;
}

// --- texture slots ------------------------------------------------------------------------------

TextureHandle SdlRenderer::HandleOf(int slot) const {
  if (slot < 0) return -1;
  return static_cast<TextureHandle>((slots[static_cast<std::size_t>(slot)].generation & 0x7fff) << 16 | slot);
}

int SdlRenderer::SlotOf(TextureHandle texture) const {
  if (texture < 0) return -1;
  const int slot = texture & 0xffff;
  if (slot >= static_cast<int>(slots.size())) return -1;
  const Slot& s = slots[static_cast<std::size_t>(slot)];
  if (!s.texture || (s.generation & 0x7fff) != (texture >> 16)) return -1;
  return slot;
}

int SdlRenderer::AddSlot(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  const int w = surface->w;
  const int h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    std::fprintf(stderr, "updraft: warning: could not make a %dx%d texture (%s); drawing a magenta box instead\n", w,
                 h, SDL_GetError());
    return PlaceholderSlot();
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  ++texturesMade;
  int slot = -1;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = NewSlot();
  }
  Slot& s = slots[static_cast<std::size_t>(slot)];
  s.texture = texture;
  s.w = w;
  s.h = h;
  s.pinned = false;
  MarkUsed(slot);
  return slot;
}

int SdlRenderer::NewSlot() {
  assert(slots.size() < kMaxSlots && "too many live textures for a handle");
  slots.emplace_back();
  // Each renderer starts its generations elsewhere, so a handle kept from another renderer
  // that lived at the same address reads as stale here.
  slots.back().generation = generationSeed;
  return static_cast<int>(slots.size() - 1);
}

void SdlRenderer::FreeSlot(int slot) {
  Slot& s = slots[static_cast<std::size_t>(slot)];
  SDL_DestroyTexture(s.texture);
  s.texture = nullptr;
  ++s.generation;  // handles still held elsewhere now read as stale
  freeSlots.push_back(slot);
}

void SdlRenderer::MarkUsed(int slot) {
  Slot& s = slots[static_cast<std::size_t>(slot)];
  s.lastFrame = frame;
  s.lastMs = frameMs;
}

int SdlRenderer::PlaceholderSlot() {
  if (placeholder >= 0) return placeholder;
  SDL_Surface* box = MagentaBox(16, 16);
  if (!box) return -1;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, box);
  SDL_FreeSurface(box);
  if (!texture) return -1;
  placeholder = NewSlot();
  Slot& s = slots[static_cast<std::size_t>(placeholder)];
  s.texture = texture;
  s.w = 16;
  s.h = 16;
  s.pinned = true;
  return placeholder;
}

bool SdlRenderer::Touch(TextureHandle texture) {
  const int slot = SlotOf(texture);
  if (slot < 0) return false;
  MarkUsed(slot);
  return true;
}

void SdlRenderer::TextureSize(TextureHandle texture, int& w, int& h) const {
  const int slot = SlotOf(texture);
  w = slot < 0 ? 0 : slots[static_cast<std::size_t>(slot)].w;
  h = slot < 0 ? 0 : slots[static_cast<std::size_t>(slot)].h;
}

TextureHandle SdlRenderer::Remember(std::uint64_t key, CacheEntry entry) {
  auto found = cache.find(key);
  if (found != cache.end()) {
    // A different key with the same hash: the newer one wins.
    const int old = found->second.slot;
    if (old >= 0 && !slots[static_cast<std::size_t>(old)].pinned) FreeSlot(old);
    found->second = std::move(entry);
    return HandleOf(found->second.slot);
  }
  const int slot = entry.slot;
  cache.emplace(key, std::move(entry));
  return HandleOf(slot);
}

void SdlRenderer::Evict() {
  for (auto it = cache.begin(); it != cache.end();) {
    const int slot = it->second.slot;
    if (slot < 0 || slots[static_cast<std::size_t>(slot)].pinned) {
      ++it;
      continue;
    }
    const Slot& s = slots[static_cast<std::size_t>(slot)];
    // Both a number of frames and a time, so neither a fast headless run nor a slow frame
    // rate throws away textures that are still being drawn now and then.
    const bool stale = frame - s.lastFrame > unusedFrames && frameMs - s.lastMs >= unusedMs;
    if (!stale) {
      ++it;
      continue;
    }
    FreeSlot(slot);
    it = cache.erase(it);
  }
}

// --- pictures -----------------------------------------------------------------------------------

TextureHandle SdlRenderer::Picture(std::string_view name, int pixelWidth, int pixelHeight, float corner) {
  if (name.empty()) return -1;
  const int w = std::clamp(pixelWidth, 1, kMaxTexturePixels);
  const int h = std::clamp(pixelHeight, 1, kMaxTexturePixels);
  const bool shape = name.starts_with(kShapePrefix);
  const int cornerKey = shape ? static_cast<int>(std::lround(std::clamp(corner, 0.0f, 1.0f) * 1024)) : 0;
  const std::uint64_t key = KeyHash{}.Add(0).Add(name).Add(w).Add(h).Add(cornerKey).value;
  auto found = cache.find(key);
  if (found != cache.end()) {
    const CacheEntry& e = found->second;
    if (!e.isText && e.name == name && e.a == w && e.b == h && e.c == cornerKey) {
      if (e.slot >= 0) MarkUsed(e.slot);
      return HandleOf(e.slot);
    }
  }
  CacheEntry entry;
  entry.name.assign(name);
  entry.a = w;
  entry.b = h;
  entry.c = cornerKey;
  // A solid rectangle is a few white texels stretched: it looks the same at any size, and a
  // full-screen one would otherwise hold megabytes of identical pixels.
  const bool solid = name == kSolidRect;
  const int texelsW = solid ? std::min(w, kSolidRectTexels) : w;
  const int texelsH = solid ? std::min(h, kSolidRectTexels) : h;
  // Before rasterising, so the new picture's pixels can take the place of the old ones.
  if (!solid) DropLeftSizes(name, key);
  SDL_Surface* surface = RasterisePicture(name, texelsW, texelsH, corner);
  entry.slot = surface ? AddSlot(surface) : PlaceholderSlot();
  if (solid && surface && entry.slot != placeholder) {
    slots[static_cast<std::size_t>(entry.slot)].w = w;
    slots[static_cast<std::size_t>(entry.slot)].h = h;
  }
  return Remember(key, std::move(entry));
}

// A big picture wanted at a size it has not had is growing or shrinking (a ring swelling over
// the whole screen passes through a dozen sizes, megabytes each), and the sizes it has left will
// not be drawn again soon: they go now rather than after the cache lifetime. A size drawn this
// frame or the one before stays, since another sprite may be showing it. Small pictures stay
// cached: they cost little, and a pulsing one comes back to the same few sizes every beat.
void SdlRenderer::DropLeftSizes(std::string_view name, std::uint64_t keep) {
  for (auto it = cache.begin(); it != cache.end();) {
    const CacheEntry& e = it->second;
    const bool sibling = it->first != keep && !e.isText && e.slot >= 0 && e.name == name;
    if (!sibling) {
      ++it;
      continue;
    }
    const Slot& s = slots[static_cast<std::size_t>(e.slot)];
    if (s.pinned || s.lastFrame + 1 >= frame || s.w * s.h < kLeftSizeDropPixels) {
      ++it;
      continue;
    }
    FreeSlot(e.slot);
    it = cache.erase(it);
  }
}

std::string SdlRenderer::PicturePath(std::string_view name) const {
  std::string path = assetDirectory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += "sprites/";
  path += name;
  path += ".svg";
  return path;
}

void SdlRenderer::WarnPicture(std::string_view name, const std::string& path, const std::string& reason) {
  std::fprintf(stderr,
               "updraft: warning: sprite '%.*s' could not be loaded from %s (%s); drawing a magenta box instead\n",
               static_cast<int>(name.size()), name.data(), path.c_str(), reason.c_str());
}

SDL_Surface* SdlRenderer::RasterisePicture(std::string_view name, int w, int h, float corner) {
  if (!name.starts_with(kShapePrefix)) return RasteriseSvg(name, w, h);
  // Unknown shapes warn once, like missing files.
  auto [it, isNew] = svgSources.try_emplace(std::string(name));
  std::string reason;
  SDL_Surface* s = RasteriseShape(name.substr(kShapePrefix.size()), w, h, corner, reason);
  if (!s && isNew) WarnPicture(name, "the built-in shapes", reason);
  return s;
}

SDL_Surface* SdlRenderer::RasteriseSvg(std::string_view name, int w, int h) {
  auto [it, isNew] = svgSources.try_emplace(std::string(name));
  SvgSource& source = it->second;
  if (isNew) {
    const std::string path = PicturePath(name);
    std::string reason;
    source.ok = ReadFile(path, source.bytes, reason);
    if (!source.ok) {
      WarnPicture(name, path, reason);
      return nullptr;
    }
  }
  if (!source.ok) return nullptr;
  std::string reason;
  if (!LooksLikeSizedSvg(source.bytes, reason)) {
    WarnPicture(name, PicturePath(name), reason);
    source.ok = false;
    source.bytes.clear();
    return nullptr;
  }
  SDL_Surface* s = SvgFromMemory(source.bytes.data(), source.bytes.size(), w, h);
  if (!s) {
    // Unreadable as SVG: say so once and stop trying this name.
    WarnPicture(name, PicturePath(name), IMG_GetError());
    source.ok = false;
    source.bytes.clear();
  }
  return s;
}

SDL_Surface* SdlRenderer::RasteriseShape(std::string_view shape, int w, int h, float corner, std::string& reason) {
  if (shape == "rect") {
    SDL_Surface* s = NewSurface(w, h);
    if (s) SDL_FillRect(s, nullptr, 0xffffffffu);
    return s;
  }
  // Curved shapes go through the SVG rasteriser for smooth, anti-aliased edges.
  const float shorter = static_cast<float>(std::min(w, h));
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  char svg[512];
  int length = 0;
  if (shape == "circle") {
    length = std::snprintf(svg, sizeof svg,
                           "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                           "<ellipse cx='%g' cy='%g' rx='%g' ry='%g' fill='#ffffff'/></svg>",
                           w, h, w, h, fw / 2, fh / 2, fw / 2, fh / 2);
  } else if (shape == "roundrect") {
    const float r = std::clamp(corner * shorter, 0.0f, shorter / 2);
    length = std::snprintf(svg, sizeof svg,
                           "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                           "<rect x='0' y='0' width='%d' height='%d' rx='%g' ry='%g' fill='#ffffff'/></svg>",
                           w, h, w, h, w, h, r, r);
  } else if (shape == "ring") {
    const float t = std::clamp(corner * shorter, 1.0f, shorter / 2);
    length = std::snprintf(svg, sizeof svg,
                           "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                           "<ellipse cx='%g' cy='%g' rx='%g' ry='%g' fill='none' stroke='#ffffff' "
                           "stroke-width='%g'/></svg>",
                           w, h, w, h, fw / 2, fh / 2, (fw - t) / 2, (fh - t) / 2, t);
  } else {
    reason = "unknown shape";
    return nullptr;
  }
  SDL_Surface* s = SvgFromMemory(svg, static_cast<std::size_t>(std::max(0, length)), w, h);
  if (!s) reason = IMG_GetError();
  return s;
}

// --- text ---------------------------------------------------------------------------------------

TextureHandle SdlRenderer::Text(std::string_view text, int pixelHeight, Color color, std::string_view iconName,
                                Color outline, int outlinePixels) {
  if (text.empty()) return -1;
  const int height = std::clamp(pixelHeight, kMinTextPixels, kMaxTexturePixels / 4);
  // Normalise what does not change the picture, so equal-looking requests share a texture.
  const std::string_view icon = text.find(kIconTag) == std::string_view::npos ? std::string_view{} : iconName;
  const int outlineWidth = outline.a > 0 ? std::max(0, outlinePixels) : 0;
  const std::uint32_t fill = Pack(color.WithAlpha(1));  // fades are the draw's tint
  const std::uint32_t edge = outlineWidth > 0 ? Pack(outline) : 0;
  const std::uint64_t key =
      KeyHash{}.Add(1).Add(text).Add(icon).Add(height).Add(outlineWidth).Add(fill).Add(edge).value;
  auto found = cache.find(key);
  if (found != cache.end()) {
    const CacheEntry& e = found->second;
    if (e.isText && e.a == height && e.b == outlineWidth && e.color == fill && e.outline == edge && e.name == text &&
        e.icon == icon) {
      if (e.slot >= 0) MarkUsed(e.slot);
      return HandleOf(e.slot);
    }
  }
  CacheEntry entry;
  entry.isText = true;
  entry.name.assign(text);
  entry.icon.assign(icon);
  entry.a = height;
  entry.b = outlineWidth;
  entry.color = fill;
  entry.outline = edge;
  SDL_Surface* surface = RasteriseText(text, height, color, icon, outline, outlineWidth);
  entry.slot = surface ? AddSlot(surface) : -1;
  return Remember(key, std::move(entry));
}

void SdlRenderer::CloseFonts() {
  for (auto& [height, font] : fonts) TTF_CloseFont(font);
  fonts.clear();
}

TTF_Font* SdlRenderer::FontForHeight(int pixelHeight) {
  if (auto it = fonts.find(pixelHeight); it != fonts.end()) return it->second;
  if (fontFailed) return nullptr;
  if (fontBytes.empty()) {
    std::fprintf(stderr, "updraft: warning: no font set for the renderer; text is not drawn\n");
    fontFailed = true;
    return nullptr;
  }
  const auto open = [this](int points) {
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
  };
  // Point sizes are not pixel heights: measure once, then open at the size that fits.
  TTF_Font* font = open(pixelHeight);
  if (font) {
    const int measured = TTF_FontHeight(font);
    if (measured > 0 && measured != pixelHeight) {
      TTF_CloseFont(font);
      font = open(std::max(1, static_cast<int>(std::lround(pixelHeight * static_cast<float>(pixelHeight) / measured))));
    }
  }
  if (!font) {
    std::fprintf(stderr, "updraft: warning: font could not be loaded from %s (%s); text is not drawn\n",
                 fontPath.c_str(), TTF_GetError());
    fontFailed = true;
    return nullptr;
  }
  fonts.emplace(pixelHeight, font);
  return font;
}

SDL_Surface* SdlRenderer::RenderRun(TTF_Font* font, std::string_view run, Color color, Color outline,
                                    int outlinePixels) {
  scratch.assign(run);
  SDL_Surface* fill = TTF_RenderUTF8_Blended(font, scratch.c_str(), ToSdl(color.WithAlpha(1)));
  if (!fill || outlinePixels <= 0) return fill;
  TTF_SetFontOutline(font, outlinePixels);
  SDL_Surface* edge = TTF_RenderUTF8_Blended(font, scratch.c_str(), ToSdl(outline));
  TTF_SetFontOutline(font, 0);
  if (!edge) return fill;
  // The outlined glyphs are larger by the outline on every side.
  SDL_Rect at{outlinePixels, outlinePixels, fill->w, fill->h};
  SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill, nullptr, edge, &at);
  SDL_FreeSurface(fill);
  return edge;
}

SDL_Surface* SdlRenderer::RasteriseText(std::string_view text, int pixelHeight, Color color,
                                        std::string_view iconName, Color outline, int outlinePixels) {
  TTF_Font* font = FontForHeight(pixelHeight);
  if (!font) return nullptr;
  // Split into runs of text and inline icons, then lay them side by side in one surface.
  constexpr int kMaxParts = 16;
  SDL_Surface* parts[kMaxParts] = {};
  int count = 0;
  const int iconHeight = TTF_FontHeight(font);
  const int gap = std::max(1, iconHeight / 10);
  std::string_view rest = text;
  while (!rest.empty() && count < kMaxParts) {
    const std::size_t tag = rest.find(kIconTag);
    const std::string_view run = rest.substr(0, tag);
    if (!run.empty()) {
      if (SDL_Surface* s = RenderRun(font, run, color, outline, outlinePixels)) parts[count++] = s;
    }
    if (tag == std::string_view::npos) break;
    rest.remove_prefix(tag + kIconTag.size());
    if (count >= kMaxParts) break;
    if (iconName.empty()) continue;
    // Shapes fill the square; an SVG keeps its own aspect at text height.
    const int iconWidth = iconName.starts_with(kShapePrefix) ? iconHeight : iconHeight * 8;
    SDL_Surface* icon = RasterisePicture(iconName, iconWidth, iconHeight, 0.1f);
    if (!icon) icon = MagentaBox(iconHeight, iconHeight);
    if (icon) parts[count++] = icon;
  }
  int width = 0;
  int height = 0;
  for (int i = 0; i < count; ++i) {
    width += parts[i]->w + (i > 0 ? gap : 0);
    height = std::max(height, parts[i]->h);
  }
  SDL_Surface* out = count > 0 ? NewSurface(width, height) : nullptr;
  int x = 0;
  for (int i = 0; i < count; ++i) {
    if (out) {
      // Parts do not overlap: copy them as they are, keeping their own alpha.
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_Rect at{x, (height - parts[i]->h) / 2, parts[i]->w, parts[i]->h};
      SDL_BlitSurface(parts[i], nullptr, out, &at);
    }
    x += parts[i]->w + gap;
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

// --- drawing ------------------------------------------------------------------------------------

void SdlRenderer::DrawTexture(TextureHandle texture, const PixelRect& dst, float rotationDegrees, Color tint,
                              bool flipX, const PixelRect* clip) {
  const int slot = SlotOf(texture);
  if (slot < 0) return;
  SDL_Texture* t = slots[static_cast<std::size_t>(slot)].texture;
  MarkUsed(slot);
  SDL_Rect clipRect{};
  if (clip) {
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->w));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->h));
    if (right <= left || bottom <= top) return;
    clipRect = {left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer, &clipRect);
  }
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  const SDL_RendererFlip flip = flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  SDL_RenderCopyExF(renderer, t, nullptr, &d, rotationDegrees, nullptr, flip);
  if (clip) SDL_RenderSetClipRect(renderer, nullptr);
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Copy;
  command.texture = t;
  command.dst = d;
  command.angle = rotationDegrees;
  command.flip = flip;
  command.color = c;
  command.clipped = clip != nullptr;
  command.clip = clipRect;
}

void SdlRenderer::DrawLine(float x1, float y1, float x2, float y2, float widthPixels, Color color) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length < 1e-4f || !(widthPixels > 0)) return;
  // A quad along the segment, half the width either side.
  const float nx = -dy / length * widthPixels * 0.5f;
  const float ny = dx / length * widthPixels * 0.5f;
  const SDL_Color c = ToSdl(color);
  const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, c, {0, 0}},
                           {{x2 + nx, y2 + ny}, c, {0, 0}},
                           {{x2 - nx, y2 - ny}, c, {0, 0}},
                           {{x1 - nx, y1 - ny}, c, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
  RecordGeometry(nullptr, v, 4, indices, 6);
}

void SdlRenderer::FillRect(const PixelRect& rect, Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer, &r);
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Fill;
  command.dst = r;
  command.color = c;
}

void SdlRenderer::RecordGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
  if (!recording) return;
  DrawRecording::Command& command = recording->commands.emplace_back();
  command.kind = DrawRecording::Kind::Geometry;
  command.texture = texture;
  command.firstVertex = static_cast<int>(recording->vertices.size());
  command.vertexCount = vertexCount;
  command.firstIndex = static_cast<int>(recording->indices.size());
  command.indexCount = indexCount;
  recording->vertices.insert(recording->vertices.end(), vertices, vertices + vertexCount);
  recording->indices.insert(recording->indices.end(), indices, indices + indexCount);
}

// --- glyph runs ---------------------------------------------------------------------------------

std::size_t SdlRenderer::GlyphImagesMade() const {
  std::size_t made = 0;
  for (const auto& atlas : atlases)
    if (atlas) made += atlas->ImagesMade();
  return made + retiredGlyphImages;
}

std::size_t SdlRenderer::LiveAtlases() const {
  return static_cast<std::size_t>(std::count_if(atlases.begin(), atlases.end(), [](const auto& a) { return a != nullptr; }));
}

GlyphAtlas* SdlRenderer::AtlasFor(int pixelHeight, int& index) {
  int freeIndex = -1;
  for (std::size_t i = 0; i < atlases.size(); ++i) {
    if (!atlases[i]) {
      if (freeIndex < 0) freeIndex = static_cast<int>(i);
      continue;
    }
    if (atlases[i]->PixelHeight() != pixelHeight) continue;
    index = static_cast<int>(i);
    return atlases[i].get();
  }
  TTF_Font* font = FontForHeight(pixelHeight);
  if (!font) return nullptr;
  auto atlas = std::make_unique<GlyphAtlas>(renderer, font, pixelHeight, ++atlasStamps);
  if (freeIndex < 0) {
    freeIndex = static_cast<int>(atlases.size());
    atlases.push_back(nullptr);
  }
  atlases[static_cast<std::size_t>(freeIndex)] = std::move(atlas);
  index = freeIndex;
  return atlases[static_cast<std::size_t>(freeIndex)].get();
}

GlyphAtlas* SdlRenderer::AtlasOf(const TextRun& run) const {
  if (run.owner != this || run.atlas < 0 || run.atlas >= static_cast<int>(atlases.size())) return nullptr;
  GlyphAtlas* atlas = atlases[static_cast<std::size_t>(run.atlas)].get();
  return atlas && atlas->Stamp() == run.stamp ? atlas : nullptr;
}

void SdlRenderer::EvictAtlases() {
  for (auto& atlas : atlases) {
    if (!atlas) continue;
    const bool stale = frame - atlas->LastFrame() > unusedFrames && frameMs - atlas->LastMs() >= unusedMs;
    if (!stale) continue;
    retiredGlyphImages += atlas->ImagesMade();
    atlas.reset();  // runs cut from it read as stale by their stamp
  }
}

bool SdlRenderer::LayOutText(std::string_view text, const TextStyle& style, TextRun& run) {
  if (style.whole) return Renderer::LayOutText(text, style, run);
  run.Clear();
  run.owner = this;
  if (text.empty()) return false;
  const int height = std::clamp(style.pixelHeight, kMinTextPixels, kMaxTexturePixels / 4);
  int index = -1;
  GlyphAtlas* atlas = AtlasFor(height, index);
  if (!atlas) return false;
  const std::size_t texturesBefore = atlas->TexturesMade();
  const bool hasIcon = !style.iconName.empty() && text.find(kIconTag) != std::string_view::npos;
  if (hasIcon && !atlas->HasIcon(style.iconName)) {
    // Shapes fill the square; an SVG keeps its own aspect at text height.
    const int iconHeight = atlas->LineHeight();
    const int iconWidth = style.iconName.starts_with(kShapePrefix) ? iconHeight : iconHeight * 8;
    SDL_Surface* icon = RasterisePicture(style.iconName, iconWidth, iconHeight, 0.1f);
    if (!icon) icon = MagentaBox(iconHeight, iconHeight);
    atlas->AddIcon(style.iconName, icon);
  }
  const bool laid = atlas->LayOut(text, style, run);
  texturesMade += atlas->TexturesMade() - texturesBefore;
  atlas->MarkUsed(frame, frameMs);
  run.atlas = index;
  run.stamp = atlas->Stamp();
  return laid;
}

bool SdlRenderer::KeepTextRun(const TextRun& run) {
  if (run.owner == this && run.atlas < 0) return Renderer::KeepTextRun(run);
  GlyphAtlas* atlas = AtlasOf(run);
  if (!atlas) return false;
  atlas->MarkUsed(frame, frameMs);
  return true;
}

void SdlRenderer::DrawTextRun(const TextRun& run, const PixelRect& dst, float rotationDegrees, float alpha,
                              bool flipX) {
  if (run.owner == this && run.atlas < 0) {
    Renderer::DrawTextRun(run, dst, rotationDegrees, alpha, flipX);
    return;
  }
  GlyphAtlas* atlas = AtlasOf(run);
  if (!atlas || run.Empty() || !(dst.w > 0 && dst.h > 0) || !(alpha > 0)) return;
  atlas->MarkUsed(frame, frameMs);
  const std::size_t quadCount = run.quads.size();
  runVertices.resize(quadCount * 4);
  if (runIndices.size() < quadCount * 6) {
    const std::size_t first = runIndices.size() / 6;
    for (std::size_t q = first; q < quadCount; ++q) {
      const int v = static_cast<int>(q * 4);
      for (int i : {v, v + 1, v + 2, v, v + 2, v + 3}) runIndices.push_back(i);
    }
  }
  // The box maps onto `dst`, then turns about its centre (clockwise on screen), mirrored first.
  const float scaleX = dst.w / static_cast<float>(run.width);
  const float scaleY = dst.h / static_cast<float>(run.height);
  const float halfW = dst.w * 0.5f;
  const float halfH = dst.h * 0.5f;
  const float centreX = dst.x + halfW;
  const float centreY = dst.y + halfH;
  const bool turned = std::fmod(rotationDegrees, 360.0f) != 0;
  const float cosine = turned ? std::cos(rotationDegrees * kDegToRad) : 1.0f;
  const float sine = turned ? std::sin(rotationDegrees * kDegToRad) : 0.0f;
  const float toU = 1.0f / static_cast<float>(atlas->TextureWidth());
  const float toV = 1.0f / static_cast<float>(atlas->TextureHeight());
  SDL_Vertex* out = runVertices.data();
  for (const TextRun::Quad& q : run.quads) {
    const SDL_Color color = ToSdl(q.color.WithAlpha(q.color.a * alpha));
    const float xs[2] = {q.x * scaleX - halfW, (q.x + q.w) * scaleX - halfW};
    const float ys[2] = {q.y * scaleY - halfH, (q.y + q.h) * scaleY - halfH};
    const float us[2] = {q.srcX * toU, (q.srcX + q.w) * toU};
    const float vs[2] = {q.srcY * toV, (q.srcY + q.h) * toV};
    constexpr int kCornerX[4] = {0, 1, 1, 0};
    constexpr int kCornerY[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      const float lx = flipX ? -xs[kCornerX[k]] : xs[kCornerX[k]];
      const float ly = ys[kCornerY[k]];
      out->position = {centreX + lx * cosine - ly * sine, centreY + lx * sine + ly * cosine};
      out->color = color;
      out->tex_coord = {us[kCornerX[k]], vs[kCornerY[k]]};
      ++out;
    }
  }
  const int vertexCount = static_cast<int>(quadCount * 4);
  const int indexCount = static_cast<int>(quadCount * 6);
  SDL_RenderGeometry(renderer, atlas->Texture(), runVertices.data(), vertexCount, runIndices.data(), indexCount);
  RecordGeometry(atlas->Texture(), runVertices.data(), vertexCount, runIndices.data(), indexCount);
}

}  // namespace updraft
