// The cost of our frame in a real window beside two yardsticks in the same window and run: the
// same frame's SDL calls recorded as plain data and replayed through bare SDL right after it
// ("the limit": what is left is our scene update and draw walk), and a frame that only clears and
// presents. Then a main-menu frame where five labels change their text beside one where none
// changes. Also the heap allocations of each kind.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench_window_frame
//
// SDL picks its default render driver (under Xvfb: OpenGL, drawn by Mesa's llvmpipe on the CPU);
// the first line printed names it. Presents do not wait for vsync (--vsync to wait as the game does).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/game_host.hpp"
#include "platform/render/draw_recording.hpp"
#include "platform/render/text_label.hpp"
#include "support/alloc_counter.hpp"
#include "support/bench_window.hpp"
#include "support/frame_times.hpp"
#include "support/full_difficulty_run.hpp"
#include "support/overdraw.hpp"

namespace {

using namespace updraft;

constexpr int kRounds = 20;
constexpr int kBlock = 40;  // frames of one kind before switching to the other
constexpr int kMenuWarmup = 120;
constexpr int kRunWarmup = 1800;
constexpr int kChangingLabels = 5;

// Frames of one kind: their times, heap allocations and textures made.
struct Tally {
  FrameTimes times{kRounds * kBlock};
  long allocations = 0;
  long textures = 0;
  long framesWithoutTexture = 0;  // frames that made no texture, and their allocations
  long allocationsWithoutTexture = 0;
  long Frames() const { return static_cast<long>(times.Count()); }
  double PerFrame(long total) const { return static_cast<double>(total) / static_cast<double>(Frames()); }
};

template <class Frame>
void MeasureOne(BenchWindow& window, Tally& tally, Frame frame) {
  window.Pump();
  const long allocations = bench::Allocations();
  const long textures = static_cast<long>(window.Renderer().TexturesMade());
  const std::int64_t start = NowNs();
  frame();
  tally.times.Add(NowNs() - start);
  const long allocated = bench::Allocations() - allocations;
  const long made = static_cast<long>(window.Renderer().TexturesMade()) - textures;
  tally.allocations += allocated;
  tally.textures += made;
  if (made > 0) return;
  ++tally.framesWithoutTexture;
  tally.allocationsWithoutTexture += allocated;
}

template <class Frame>
void Measure(BenchWindow& window, Tally& tally, Frame frame) {
  for (int i = 0; i < kBlock; ++i) MeasureOne(window, tally, frame);
}

// The recorded frame through bare SDL calls, as a program with no engine would draw it.
void Replay(SDL_Renderer* r, const DrawRecording& list) {
  SDL_RenderSetViewport(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderSetViewport(r, &list.area);
  SDL_SetRenderDrawColor(r, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderFillRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const DrawRecording::Command& c : list.commands) {
    switch (c.kind) {
      case DrawRecording::Kind::Copy:
        if (c.clipped) SDL_RenderSetClipRect(r, &c.clip);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopyExF(r, c.texture, c.source.w > 0 ? &c.source : nullptr, &c.dst, c.angle, nullptr, c.flip);
        if (c.clipped) SDL_RenderSetClipRect(r, nullptr);
        break;
      case DrawRecording::Kind::Geometry:
        SDL_RenderGeometry(r, c.texture, list.vertices.data() + c.firstVertex, c.vertexCount,
                           list.indices.data() + c.firstIndex, c.indexCount);
        break;
      case DrawRecording::Kind::Fill:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
    }
  }
  SDL_RenderPresent(r);
}

std::vector<TextLabel*> VisibleLabels(Scene& scene) {
  std::vector<TextLabel*> labels;
  for (const auto& o : scene.Objects()) {
    TextLabel* label = o->Get<TextLabel>();
    if (label && o->ActiveInHierarchy() && !label->Text().empty()) labels.push_back(label);
  }
  return labels;
}

// Writes a new number on each label: every one needs a new texture this frame.
void ChangeLabels(const std::vector<TextLabel*>& labels, long& counter) {
  for (TextLabel* label : labels) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, ++counter);
    label->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
}

void Print(const char* name, double value) { std::printf("%s=%.3f\n", name, value); }

int MeasureLabels(BenchWindow& window, GameHost& host) {
  auto frame = [&] {
    host.Frame(FullDifficultyRun::kFrame, &window.Renderer());
    host.GetScene().input.BeginFrame();
  };
  for (int i = 0; i < kMenuWarmup; ++i) frame();
  std::vector<TextLabel*> labels = VisibleLabels(host.GetScene());
  if (labels.size() < static_cast<std::size_t>(kChangingLabels)) {
    std::fprintf(stderr, "bench_window_frame: the main menu shows %zu labels, not %d; no label figures\n",
                 labels.size(), kChangingLabels);
    return 1;
  }
  labels.resize(kChangingLabels);
  Tally changing;
  Tally still;
  long counter = 0;
  for (int round = 0; round < kRounds; ++round) {
    Measure(window, changing, [&] {
      ChangeLabels(labels, counter);
      frame();
    });
    Measure(window, still, frame);
  }
  Print("labels5_frame_median_us", changing.times.Median() / 1000.0);
  Print("labels0_frame_median_us", still.times.Median() / 1000.0);
  Print("labels5_minus_labels0_us", (changing.times.Median() - still.times.Median()) / 1000.0);
  Print("labels5_to_labels0_ratio", changing.times.Median() / still.times.Median());
  Print("labels5_textures_per_frame", changing.PerFrame(changing.textures));
  Print("labels0_textures_per_frame", still.PerFrame(still.textures));
  Print("labels5_allocs_per_frame", changing.PerFrame(changing.allocations));
  Print("labels0_allocs_per_frame", still.PerFrame(still.allocations));
  return 0;
}

int MeasureRun(BenchWindow& window, GameHost& host) {
  FullDifficultyRun run(host, &window.Renderer());
  for (int i = 0; i < kRunWarmup; ++i) {
    window.Pump();
    run.Step();
  }
  Tally game;
  Tally replay;
  Tally bare;
  DrawRecording list;
  list.Reserve(4096, 1 << 16);
  long commands = 0;
  double written = 0;
  int windowW = 0;
  int windowH = 0;
  SDL_GetRendererOutputSize(window.Sdl(), &windowW, &windowH);
  for (int round = 0; round < kRounds; ++round) {
    // Each of our frames, then the very same frame replayed, so both see the same scene.
    window.Renderer().SetRecording(&list);
    for (int i = 0; i < kBlock; ++i) {
      MeasureOne(window, game, [&] { run.Step(); });
      MeasureOne(window, replay, [&] { Replay(window.Sdl(), list); });
      commands += static_cast<long>(list.commands.size());
      written += bench::PixelsWritten(list, windowW, windowH);
    }
    window.Renderer().SetRecording(nullptr);
    Measure(window, bare, [&] { window.BareFrame(); });
  }
  if (!GameManager::playing) {
    std::fprintf(stderr, "bench_window_frame: the run ended while measuring; no run figures\n");
    return 1;
  }
  Print("run_frame_median_us", game.times.Median() / 1000.0);
  Print("run_frame_p90_us", game.times.Quantile(0.9) / 1000.0);
  Print("replay_frame_median_us", replay.times.Median() / 1000.0);
  Print("run_to_replay_ratio", game.times.Median() / replay.times.Median());
  Print("run_minus_replay_us", (game.times.Median() - replay.times.Median()) / 1000.0);
  Print("draw_calls_per_frame", replay.PerFrame(commands));
  Print("overdraw", replay.PerFrame(1) * written / (static_cast<double>(windowW) * windowH));
  Print("replay_allocs_per_frame", replay.PerFrame(replay.allocations));
  Print("bare_frame_median_us", bare.times.Median() / 1000.0);
  Print("run_to_bare_ratio", game.times.Median() / bare.times.Median());
  Print("run_textures_per_frame", game.PerFrame(game.textures));
  Print("run_allocs_per_frame", game.PerFrame(game.allocations));
  Print("run_allocs_per_frame_making_no_texture",
        static_cast<double>(game.allocationsWithoutTexture) / static_cast<double>(game.framesWithoutTexture));
  Print("bare_allocs_per_frame", bare.PerFrame(bare.allocations));
  Print("run_allocs_over_bare", game.PerFrame(game.allocations) - bare.PerFrame(bare.allocations));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool vsync = argc > 1 && std::strcmp(argv[1], "--vsync") == 0;
  BenchWindow window;
  std::string message;
  if (!window.Open(message, vsync)) {
    std::fprintf(stderr, "bench_window_frame: %s\n", message.c_str());
    return 1;
  }
  std::printf("render_path=%s\n", window.RenderPath().c_str());
  std::printf("vsync=%s\n", vsync ? "on" : "off");
  std::printf("game_area=%dx%d\n", window.Area().w, window.Area().h);
  HostOptions o;
  o.memoryProfile = true;
  o.repeatable = true;
  o.silent = true;
  o.screenWidth = window.Area().w;
  o.screenHeight = window.Area().h;
  GameHost host(o);
  host.Begin();
  const int labels = MeasureLabels(window, host);
  const int run = MeasureRun(window, host);
  return labels != 0 || run != 0 ? 1 : 0;
}
