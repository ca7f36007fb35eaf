// Polygons beside Cairo, blits beside memcpy, and the speed of turning a picture and of labelling it.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "draw/draw_buffer.h"
#include "support/picture.h"

namespace pelorus::bench {
namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// An island of 100,000 vertices with bays within bays, `zoom` times as large as what fits the view.
std::vector<POINT> Coastline(double zoom) {
  // Shared out evenly by angle, so the point count is the same at any zoom and only the island's
  // size differs between runs.
  constexpr int kVertices = 100'000;
  std::vector<POINT> points;
  for (int i = 0; i < kVertices; ++i) {
    const double angle = 2 * std::numbers::pi * i / kVertices;
    double radius = 1, depth = 0.15;
    // Each wave runs about twice as fast as the one before and 0.7 times as deep: 3, 7, 15 and so
    // on up to 16,383, thirteen in all. The bound leaves more than four vertices to a wave. The
    // depths add up to less than 0.15 / 0.3 = 0.5, so the radius stays above 0.5 and the outline
    // keeps circling the centre.
    for (int waves = 3; waves < kVertices / 4; waves = 2 * waves + 1, depth *= 0.7) {
      radius += depth * std::sin(waves * angle + waves);
    }
    // Zooming holds the right-hand shore in view, not the centre. At angle 0 a radius of 1 gives x
    // = 400 + 280 * (zoom - zoom + 1) = 680 at any zoom, while the centre moves to x = 400 - 280 *
    // 19 = -4920 at zoom 20.
    points.push_back({static_cast<LONG>(kWidth / 2 + 280 * (zoom * radius * std::cos(angle) - zoom + 1)),
                      static_cast<LONG>(kHeight / 2 + 210 * zoom * radius * std::sin(angle))});
  }
  return points;
}

Ref<vxBitmap> Noise(int32_t width, int32_t height, int32_t depth) {
  auto bitmap = MakeRef<vxBitmap>();
  bitmap->Create(width, height, depth);
  // The default seed gives the same bytes for the same size and depth on each call, so runs stay
  // comparable.
  std::minstd_rand random;
  for (uint8_t& byte : bitmap->GetBits()) byte = static_cast<uint8_t>(random());
  return bitmap;
}

struct Scene {
  Scene() {
    canvas.CreateFromImage(Noise(kWidth, kHeight, 24).get());
    layer.Resize(canvas);
    pen.SetRed(200);
    brush.SetTransparent(0);
  }

  vxDrawBuffer canvas{std::make_shared<vxCriticalSection>(), false};
  // Takes its lock from the canvas, which must therefore be declared, and so constructed, first.
  vxDrawBuffer layer{canvas.GetLock(), true};
  vxPen pen;
  vxBrush brush{220, 200, 150};
};

void Coast(benchmark::State& state) {
  const auto points = Coastline(static_cast<double>(state.range(0)));
  Scene scene;
  scene.pen.SetWidth(static_cast<int16_t>(state.range(1)));
  for (auto _ : state) scene.canvas.DrawPolygon(points, &scene.pen, &scene.brush);
}
// The zoom and the pen's width. CairoCoast needs the same pairs, because ReportAll looks up both
// sides by names such as "20/1"; a pair absent from one side would make the ratio NaN and the
// target missed.
BENCHMARK(Coast)->Args({1, 1})->Args({20, 1})->Args({1, 3});

void CairoCoast(benchmark::State& state) {
  const auto points = Coastline(static_cast<double>(state.range(0)));
  cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* const cairo = cairo_create(surface);
  // Cairo smooths edges by default, and that blending would add to its time.
  cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_BEVEL);
  cairo_set_line_width(cairo, static_cast<double>(state.range(1)));
  for (auto _ : state) {
    // Cairo's whole coordinates lie on the edges between pixels, so the half moves each point to a
    // pixel's centre. The path is empty when a round begins, and the first cairo_line_to then
    // starts it as a move would.
    for (const POINT& point : points) cairo_line_to(cairo, point.x + 0.5, point.y + 0.5);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 0.9, 0.8, 0.6);
    // Keeps the path for the stroke, which clears it. Were it left in place, each round would add
    // one more island to the last.
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.8, 0, 0);
    cairo_stroke(cairo);
  }
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}
BENCHMARK(CairoCoast)->Args({1, 1})->Args({20, 1})->Args({1, 3});

void Blit(benchmark::State& state) {
  Scene scene;
  const HDC target = scene.layer.GetMemoryDC(), source = scene.canvas.GetMemoryDC();
  for (auto _ : state) BitBlt(target, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
}
BENCHMARK(Blit);

void Memcpy(benchmark::State& state) {
  const auto source = Noise(kWidth, kHeight, 24), target = Noise(kWidth, kHeight, 24);
  for (auto _ : state) {
    std::memcpy(target->GetBits().data(), source->GetBits().data(), source->GetBits().size());
    // Makes the compiler assume that the copied bytes are read, so it cannot drop the copy.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy);

void Present(benchmark::State& state) {
  Scene scene;
  const test::PictureWindow window{kWidth, kHeight};
  scene.canvas.SetTargetDC(window.Context());
  scene.canvas.SetClipRect(vxScreenRect{0, 0, kWidth, kHeight});
  scene.canvas.SetOrigin(POINT{});
  for (auto _ : state) scene.canvas.Present();
}
BENCHMARK(Present);

void Overlay(benchmark::State& state) {
  Scene scene;
  scene.layer.DrawPolygon(Coastline(1), &scene.pen, &scene.brush);
  // The rate in ReportAll counts all 480,000 pixels of the view, so the dirty rectangle is
  // stretched beyond the coast to match.
  scene.layer.ExtendDirtyRect(0, 0, kWidth, kHeight);
  for (auto _ : state) scene.canvas.BlitTransparent(&scene.layer);
}
BENCHMARK(Overlay);

// The depth of the source, the zoom in percent, and the angle in degrees. The view lies wholly inside the source.
void RotateZoom(benchmark::State& state) {
  // At zoom 0.5 the view spans 1600 by 1200 source pixels, and turned by 30 degrees these need a
  // box of about 1986 by 1839, which the source must exceed.
  const auto source = Noise(2560, 2560, static_cast<int32_t>(state.range(0)));
  const float zoom = static_cast<float>(state.range(1)) / 100;
  const float angle = static_cast<float>(state.range(2)) * std::numbers::pi_v<float> / 180;
  for (auto _ : state) benchmark::DoNotOptimize(source->RotateZoom(700, 10, kWidth, kHeight, zoom, angle, 24));
}
BENCHMARK(RotateZoom)
    ->Args({24, 200, 0})
    ->Args({24, 50, 0})
    ->Args({24, 100, 30})
    ->Args({8, 100, 30})
    ->Args({24, 50, 30});

void Label(benchmark::State& state) {
  Scene scene;
  const vxString text{"Frederikshavn"};
  const vxTextFont font;
  for (auto _ : state) {
    vxScreenRect box;
    // The first pass measures and the second draws. Both share one box, which starts afresh in
    // each round.
    for (const bool draw : {false, true}) {
      scene.canvas.DrawText(box, &text, &font, TextAlign::kCenter, TextAlign::kCenter, scene.pen, scene.brush, draw);
    }
  }
}
BENCHMARK(Label);

void ReportAll() {
  const auto against_cairo = [](std::string_view what, const std::string& arguments) {
    Report(what, Seconds("Coast/" + arguments) / Seconds("CairoCoast/" + arguments), "x", AtMost(1));
  };
  against_cairo("Filling and outlining a coast of 100,000 vertices, time against Cairo", "1/1");
  against_cairo("The same, zoomed in 20 times", "20/1");
  against_cairo("The same, with a pen of 3 pixels", "1/3");
  Report("Blit within one format, time against memcpy", Seconds("Blit") / Seconds("Memcpy"), "x", AtMost(2));

  const auto pixel_rate = [](std::string_view what, std::string_view name) {
    // For example, 480,000 pixels in 1 ms make 480 Mpixel/s.
    Report(what, kWidth * kHeight / Seconds(name) / 1e6, "Mpixel/s");
  };
  pixel_rate("Presenting a canvas in a window", "Present");
  pixel_rate("Laying a layer over a canvas", "Overlay");
  pixel_rate("RotateZoom of 24 bits at zoom 2", "RotateZoom/24/200/0");
  pixel_rate("RotateZoom of 24 bits at zoom 0.5", "RotateZoom/24/50/0");
  pixel_rate("RotateZoom of 24 bits, turned by 30 degrees", "RotateZoom/24/100/30");
  pixel_rate("RotateZoom of 8 bits, turned by 30 degrees", "RotateZoom/8/100/30");
  pixel_rate("RotateZoom of 24 bits at zoom 0.5, turned by 30 degrees", "RotateZoom/24/50/30");
  Report("Measuring and drawing a framed label of 13 letters", Seconds("Label") * 1e6, "us");
}

}  // namespace
}  // namespace pelorus::bench

int main(int argc, char** argv) {
  // Has to run first, since ReportAll only reads the times that it leaves behind.
  pelorus::bench::RunBenchmarks(argc, argv);
  pelorus::bench::ReportAll();
}
