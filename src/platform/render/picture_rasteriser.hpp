#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace updraft {

// Turns a picture's name into pixels: an SVG from <asset dir>/sprites/<name>.svg, read once and
// kept, or a "shape:..." drawn in code. A picture that cannot be made is warned about once.
class PictureRasteriser {
 public:
  void SetAssetDirectory(const std::string& path);
  // A new surface of w x h pixels, or null (warned) when the picture cannot be made. `corner`
  // is the round rectangle's corner or the ring's thickness, as a share of the shorter side.
  SDL_Surface* Rasterise(std::string_view name, int w, int h, float corner);

 private:
  struct SvgSource {
    bool ok = false;
    std::string bytes;
  };

  SDL_Surface* RasteriseShape(std::string_view shape, int w, int h, float corner, std::string& reason);
  SDL_Surface* RasteriseSvg(std::string_view name, int w, int h);
  void Warn(std::string_view name, const std::string& path, const std::string& reason);
  std::string PicturePath(std::string_view name) const;

  std::string assetDirectory;
  std::unordered_map<std::string, SvgSource> svgSources;
};

}  // namespace updraft
