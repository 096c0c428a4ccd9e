/*
 * Turns a sprite name into a surface of the requested size, either from an SVG file under the
 * asset directory or from a built-in shape named by a prefix. File contents are read once per name
 * and kept, so another size is rasterised from memory without touching the disk. The same table
 * remembers names that failed, which keeps a bad sprite from being read and warned about again on
 * later requests. Finished surfaces are not kept: each successful call makes a new one for the
 * caller.
 */
#include "platform/render/picture_rasteriser.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "platform/render/sdl_pixels.hpp"

namespace updraft {

namespace {

SDL_Surface* SvgFromMemory(const char* data, std::size_t size, int w, int h) {
  if (size == 0) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  // SDL_image leaves the stream open, so it is closed here; the stream only points at `data`,
  // which must stay alive until then.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// SDL_image leaks what it parsed when an SVG has no size, so such files are turned away first.
bool LooksLikeSizedSvg(std::string_view bytes, std::string& reason) {
  const std::size_t start = bytes.find("<svg");
  // A missing tag carries npos over into `end`, so the one check below covers both no "<svg" and a
  // tag that is not closed.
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

}  // namespace

void PictureRasteriser::SetAssetDirectory(const std::string& path) {
  assetDirectory = path;
  svgSources.clear();  // the same names may now mean other files
}

std::string PictureRasteriser::PicturePath(std::string_view name) const {
  std::string path = assetDirectory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += "sprites/";
  path += name;
  path += ".svg";
  return path;
}

void PictureRasteriser::Warn(std::string_view name, const std::string& path, const std::string& reason) {
  std::fprintf(stderr,
               "updraft: warning: sprite '%.*s' could not be loaded from %s (%s); drawing a magenta box instead\n",
               static_cast<int>(name.size()), name.data(), path.c_str(), reason.c_str());
}

SDL_Surface* PictureRasteriser::Rasterise(std::string_view name, int w, int h, float corner) {
  // The prefix decides the route, so a file whose name starts with it cannot be reached through
  // here.
  if (!name.starts_with(kShapePrefix)) return RasteriseSvg(name, w, h);
  // Unknown shapes warn once, like missing files.
  auto [it, isNew] = svgSources.try_emplace(std::string(name));
  std::string reason;
  // The shape is drawn on every call, even after a failure; its table entry holds no bytes and
  // only limits the warning.
  SDL_Surface* s = RasteriseShape(name.substr(kShapePrefix.size()), w, h, corner, reason);
  if (!s && isNew) Warn(name, "the built-in shapes", reason);
  return s;
}

SDL_Surface* PictureRasteriser::RasteriseSvg(std::string_view name, int w, int h) {
  // The entry is made before the file is read, so a failed read also leaves a mark, with `ok`
  // false, that later calls stop at.
  auto [it, isNew] = svgSources.try_emplace(std::string(name));
  SvgSource& source = it->second;
  if (isNew) {
    const std::string path = PicturePath(name);
    std::string reason;
    source.ok = ReadFile(path, source.bytes, reason);
    if (!source.ok) {
      Warn(name, path, reason);
      return nullptr;
    }
  }
  if (!source.ok) return nullptr;
  std::string reason;
  if (!LooksLikeSizedSvg(source.bytes, reason)) {
    Warn(name, PicturePath(name), reason);
    source.ok = false;
    // The bytes are of no more use once the name is given up; only the failed mark has to stay.
    source.bytes.clear();
    return nullptr;
  }
  SDL_Surface* s = SvgFromMemory(source.bytes.data(), source.bytes.size(), w, h);
  if (!s) {
    // Unreadable as SVG: say so once and stop trying this name.
    Warn(name, PicturePath(name), IMG_GetError());
    // One failure gives up the name at every size, until SetAssetDirectory empties the table.
    source.ok = false;
    source.bytes.clear();
  }
  return s;
}

SDL_Surface* PictureRasteriser::RasteriseShape(std::string_view shape, int w, int h, float corner,
                                               std::string& reason) {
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
    // `corner` is a fraction of the shorter side: on 200x100, 0.25 gives a radius of 25, and 0.5
    // or more stops at 50, which makes the short ends half circles.
    const float r = std::clamp(corner * shorter, 0.0f, shorter / 2);
    length = std::snprintf(svg, sizeof svg,
                           "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                           "<rect x='0' y='0' width='%d' height='%d' rx='%g' ry='%g' fill='#ffffff'/></svg>",
                           w, h, w, h, w, h, r, r);
  } else if (shape == "ring") {
    // Here `corner` sets the thickness of the band, again as a share of the shorter side, and at
    // least one pixel so that a thin ring does not vanish.
    const float t = std::clamp(corner * shorter, 1.0f, shorter / 2);
    // A stroke is centred on its path, so the radii are drawn in by half the thickness to keep the
    // outer edge inside the picture: at 100x100 with t = 10 the radius is 45 and the band runs
    // from 40 to 50.
    length = std::snprintf(svg, sizeof svg,
                           "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                           "<ellipse cx='%g' cy='%g' rx='%g' ry='%g' fill='none' stroke='#ffffff' "
                           "stroke-width='%g'/></svg>",
                           w, h, w, h, fw / 2, fh / 2, (fw - t) / 2, (fh - t) / 2, t);
  } else {
    reason = "unknown shape";
    return nullptr;
  }
  // A negative length from a failed snprintf becomes 0, which SvgFromMemory answers with null.
  SDL_Surface* s = SvgFromMemory(svg, static_cast<std::size_t>(std::max(0, length)), w, h);
  if (!s) reason = IMG_GetError();
  return s;
}

}  // namespace updraft
