/*
 * Answers the drawing calls with empty bodies and fixed results, so no call here depends on one
 * made before it and nothing is kept between frames.
 */
#include "platform/render/null_renderer.hpp"

namespace updraft {

void NullRenderer::BeginFrame(Color) {}

TextureHandle NullRenderer::Picture(std::string_view, int, int, float) { return -1; }

TextureHandle NullRenderer::Text(std::string_view, int, Color, std::string_view, Color, int) { return -1; }

// Both sizes are written as zero for whatever handle comes in, so a caller that divides by them
// has to check first.
void NullRenderer::TextureSize(TextureHandle, int& w, int& h) const {
  w = 0;
  h = 0;
}

void NullRenderer::DrawTexture(TextureHandle, const PixelRect&, float, Color, bool, const PixelRect*) {}

void NullRenderer::DrawLine(float, float, float, float, float, Color) {}

void NullRenderer::FillRect(const PixelRect&, Color) {}

void NullRenderer::EndFrame() {}

bool NullRenderer::SavePng(const std::string& path, std::string& message) {
  // Nothing is opened at the path; the caller gets the reason in `message`.
  message = "cannot write " + path + ": the null renderer draws nothing (run with a real renderer to take screenshots)";
  return false;
}

}  // namespace updraft
