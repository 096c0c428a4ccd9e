#include "platform/render/sdl_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/core/heap_policy.hpp"
#include "platform/render/draw_recording.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/sdl_pixels.hpp"

namespace updraft {

namespace {

constexpr std::uint64_t kEvictEveryFrames = 60;
// The picture atlas grows with the game area, so that the same sprites fit it at any size: 512
// pixels square (a megabyte) for an 800 pixel high game.
int PictureAtlasSide(int areaHeight) {
  return std::clamp(areaHeight * 16 / 25, 256, 2048);
}
constexpr std::size_t kBatchQuads = 1024;
constexpr std::uint64_t kHeapReturnEveryFrames = 60;

}  // namespace

// --- creation -----------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* sdlRenderer, SDL_Surface* offscreen)
    : renderer(sdlRenderer), target(offscreen), pictureAtlas(sdlRenderer, PictureAtlasSide(0)), batch(kBatchQuads) {
  static std::uint16_t nextSeed = 0;
  generationSeed = nextSeed;
  nextSeed = static_cast<std::uint16_t>(nextSeed + 4099);
  if (TTF_Init() != 0)
    std::fprintf(stderr, "updraft: warning: SDL_ttf could not start (%s); text is not drawn\n", TTF_GetError());
  int w = 0;
  int h = 0;
  OutputSize(w, h);
  SetGameArea(0, 0, w, h);
  SDL_RendererInfo info{};
  batchPictures = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  slots.reserve(256);
  cache.reserve(256);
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
  pictureAtlas.Release();
  for (Slot& s : slots)
    if (s.texture) SDL_DestroyTexture(s.texture);
  fonts.CloseFonts();
  if (captured) SDL_FreeSurface(captured);
  SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
  TTF_Quit();
}

// --- settings -----------------------------------------------------------------------------------

void SdlRenderer::SetAssetDirectory(const std::string& path) {
  pictures.SetAssetDirectory(path);
}

void SdlRenderer::SetFont(const std::string& path) {
  atlases.clear();  // they borrow the fonts
  fonts.SetFont(path);
}

void SdlRenderer::SetGameArea(int x, int y, int w, int h) {
  redrawRequested = true;
  areaX = x;
  areaY = y;
  areaW = std::max(0, w);
  areaH = std::max(0, h);
  const int side = PictureAtlasSide(areaH);
  if (side == pictureAtlas.Side()) return;
  // Pictures are made again at the new size anyway: the old places go with the old texture.
  ClearPictureAtlas();
  pictureAtlas.SetSide(side);
}

void SdlRenderer::OutputSize(int& w, int& h) const {
  w = 0;
  h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 && target) {
    w = target->w;
    h = target->h;
  }
}

void SdlRenderer::RequestCapture() {
  captureRequested = true;
}

void SdlRenderer::SetRecording(DrawRecording* list) {
  recording = list;
}

void SdlRenderer::SetSkipUnchangedFrames(bool skip) {
  skipUnchanged = skip;
  redrawRequested = true;
}

void SdlRenderer::FrameSkipped() {
  lastSkipped = true;
  ++framesSkipped;
}

// Textures made and let go, and glyphs put into atlases: any of them may change what a handle
// shows.
std::uint64_t SdlRenderer::ContentVersion() const {
  return texturesMade + texturesFreed + GlyphImagesMade() + atlasStamps;
}

void SdlRenderer::SetCacheLifetime(std::uint64_t frames, std::uint64_t milliseconds) {
  unusedFrames = frames;
  unusedMs = milliseconds;
}

int SdlRenderer::PixelWidth() const {
  return areaW;
}
int SdlRenderer::PixelHeight() const {
  return areaH;
}

// --- the frame ----------------------------------------------------------------------------------

void SdlRenderer::BeginFrame(Color clear) {
  assert(!inFrame && "BeginFrame twice without EndFrame");
  inFrame = true;
  batch.Clear();
  drawCalls = 0;
  lastSkipped = false;
  redrawRequested = false;
  frameMs = SDL_GetTicks64();
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // The bars beside a letterboxed game area are black; with none, the area's fill covers all.
  int outputW = 0;
  int outputH = 0;
  OutputSize(outputW, outputH);
  if (areaX > 0 || areaY > 0 || areaX + areaW < outputW || areaY + areaH < outputH) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ++drawCalls;
  }
  const SDL_Rect area{areaX, areaY, areaW, areaH};
  SDL_RenderSetViewport(renderer, &area);
  const SDL_Color c = ToSdl(clear.WithAlpha(1));
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer, nullptr);
  ++drawCalls;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!recording) return;
  recording->Clear();
  recording->area = area;
  recording->clear = {c.r, c.g, c.b, 255};
}

void SdlRenderer::EndFrame() {
  assert(inFrame && "EndFrame without BeginFrame");
  FlushBatch();
  if (captureRequested) {
    captureRequested = false;
    std::string message;
    if (!ReadFrame(captured, message)) std::fprintf(stderr, "updraft: warning: %s; no screenshot\n", message.c_str());
  }
  SDL_RenderPresent(renderer);
  inFrame = false;
  ++framesFinished;
  ++frame;
  // What rasterising freed, back to the system: at most once a second, and only after a frame
  // that made a texture, so a steady frame costs nothing.
  if (texturesMade != texturesAtHeapReturn && frame - frameOfHeapReturn >= kHeapReturnEveryFrames) {
    ReturnFreedHeap();
    texturesAtHeapReturn = texturesMade;
    frameOfHeapReturn = frame;
  }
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

}  // namespace updraft
