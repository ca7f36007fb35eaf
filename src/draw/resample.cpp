#include "draw/resample.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "core/numeric.h"

namespace pelorus {
namespace {

// 0x00RRGGBB.
using Color = uint32_t;

// Blue, green and red side by side, with room for each to grow, so that one multiplication weighs all three.
using Lanes = uint64_t;
constexpr int kLaneBits = 21;

constexpr Lanes ToLanes(uint32_t blue, uint32_t green, uint32_t red) {
  return blue | Lanes{green} << kLaneBits | Lanes{red} << 2 * kLaneBits;
}
constexpr uint64_t Lane(Lanes lanes, int index) { return lanes >> index * kLaneBits & ((1u << kLaneBits) - 1); }

// The pixels of a source of one depth. Rows count from the bottom.
template <int kDepth>
class Pixels {
 public:
  explicit Pixels(const vxBitmap& bitmap)
      : bits_{bitmap.GetBits().data()}, stride_{static_cast<size_t>(bitmap.GetStride())} {
    for (size_t i = 0; i < palette_.size(); ++i) {
      const RGBQUAD color = bitmap.GetPalette()[i];
      palette_[i] = ToLanes(color.rgbBlue, color.rgbGreen, color.rgbRed);
    }
  }

  const uint8_t* Row(size_t y) const { return bits_ + y * stride_; }

  Lanes At(const uint8_t* row, size_t x) const {
    if constexpr (kDepth <= 8) {
      constexpr size_t kPerByte = 8 / kDepth;
      return palette_[row[x / kPerByte] >> (8 - kDepth - x % kPerByte * kDepth) & (palette_.size() - 1)];
    } else if constexpr (kDepth == 16) {
      const uint32_t word = row[2 * x] | uint32_t{row[2 * x + 1]} << 8;
      return ToLanes(word << 3 & 0xF8, word >> 2 & 0xF8, word >> 7 & 0xF8);
    } else {
      const uint8_t* const pixel = row + x * (kDepth / 8);
      return ToLanes(pixel[0], pixel[1], pixel[2]);
    }
  }

 private:
  const uint8_t* bits_;
  size_t stride_;
  std::array<Lanes, kDepth <= 8 ? 1 << kDepth % 16 : 0> palette_;
};

// The fixed point in which squares are placed, and their size in it.
struct Grid {
  explicit Grid(float zoom) : step{static_cast<float>(1.0 / zoom)} {
    constexpr int kFinestShift = 30;
    if (zoom > 4) shift = std::min(TruncateToInt32(std::log(double{zoom}) / std::log(2.0)), kFinestShift - 1) + 1;
    one = int64_t{1} << shift;
    side = std::max(TruncateToInt32(static_cast<float>(one) * step), 1);
  }

  // The most pixels that a square can have a share in, along one axis.
  int64_t Reach() const { return (side + one - 2) / one + 1; }
  // How much of a square that begins at `start` lies in the pixel `index`, along one axis.
  uint64_t Overlap(int64_t start, int64_t index) const {
    return static_cast<uint64_t>(std::min(start + side, (index + 1) * one) - std::max(start, index * one));
  }

  float step;  // Pixels of the source for each of the result.
  int shift = 4;
  int64_t one;
  int64_t side;
};

// Averages squares of any size.
template <class Source>
class AnyAverage {
 public:
  AnyAverage(const Source& source, const Grid& grid) : source_{source}, grid_{grid} {}

  Color operator()(int64_t x, int64_t y) const {
    std::array<uint64_t, 3> sums{};
    for (int64_t row = y >> grid_.shift; row * grid_.one < y + grid_.side; ++row) {
      const uint8_t* const pixels = source_.Row(static_cast<size_t>(row));
      const uint64_t height = grid_.Overlap(y, row);
      for (int64_t column = x >> grid_.shift; column * grid_.one < x + grid_.side; ++column) {
        const Lanes lanes = source_.At(pixels, static_cast<size_t>(column));
        const uint64_t weight = grid_.Overlap(x, column) * height;
        for (int i = 0; i < 3; ++i) sums[i] += Lane(lanes, i) * weight;
      }
    }
    const auto area = static_cast<uint64_t>(grid_.side * grid_.side);
    return static_cast<Color>(sums[0] / area | sums[1] / area << 8 | sums[2] / area << 16);
  }

 private:
  const Source& source_;
  Grid grid_;
};

// The same for squares that touch at most kReach pixels each way, without a branch or a division. It always reads that
// many: those beyond the square weigh nothing, and are taken from within it.
template <class Source, size_t kReach>
class SmallAverage {
 public:
  SmallAverage(const Source& source, const Grid& grid)
      : source_{source},
        shift_{grid.shift},
        one_{static_cast<uint32_t>(grid.one)},
        side_{static_cast<uint32_t>(grid.side)},
        reciprocal_{(uint64_t{1} << kReciprocalBits) / (side_ * side_) + 1} {}

  Color operator()(int64_t x, int64_t y) const {
    const Taps columns = TapsAt(x), rows = TapsAt(y);
    Lanes sum = 0;
#pragma GCC unroll 8
    for (const Tap& row : rows) {
      const uint8_t* const pixels = source_.Row(row.index);
      Lanes row_sum = 0;
#pragma GCC unroll 8
      for (const Tap& column : columns) row_sum += source_.At(pixels, column.index) * column.weight;
      sum += row_sum * row.weight;
    }
    const auto average = [&](int lane) { return static_cast<Color>(Lane(sum, lane) * reciprocal_ >> kReciprocalBits); };
    return average(0) | average(1) << 8 | average(2) << 16;
  }

 private:
  // Enough for the quotient of any lane to be exact.
  static constexpr int kReciprocalBits = 2 * kLaneBits;

  struct Tap {
    size_t index;
    uint32_t weight;
  };
  using Taps = std::array<Tap, kReach>;

  Taps TapsAt(int64_t start) const {
    Taps taps;
    auto index = static_cast<size_t>(start >> shift_);
    uint32_t left = side_, room = one_ - (static_cast<uint32_t>(start) & (one_ - 1));
#pragma GCC unroll 8
    for (Tap& tap : taps) {
      tap = {index, std::min(left, room)};
      left -= tap.weight;
      room = one_;
      index += left != 0 ? 1 : 0;
    }
    return taps;
  }

  const Source& source_;
  int shift_;
  uint32_t one_, side_;
  uint64_t reciprocal_;
};

// Finds the square of each pixel of the result. Its corner is worked out in single precision.
class Mapping {
 public:
  Mapping(const vxBitmap& source, const Placement& placement, int32_t result_height)
      : grid_{placement.zoom},
        sine_{static_cast<float>(std::sin(double{placement.angle}))},
        cosine_{static_cast<float>(std::cos(double{placement.angle}))},
        height_{static_cast<float>(result_height)},
        x_{placement.x},
        y_{static_cast<float>(source.GetHeight()) - placement.y},
        x_limit_{source.GetWidth() * grid_.one - grid_.side},
        y_limit_{source.GetHeight() * grid_.one - grid_.side},
        background_{std::bit_cast<Color>(source.GetBackgroundBytes())} {}

  const Grid& GetGrid() const { return grid_; }

  template <class Average>
  void MapRow(int32_t row, std::span<Color> colors, const Average average) const {
    const Mapping m = *this;  // A copy that no store can reach stays in registers.
    const auto j = static_cast<float>(row), one = static_cast<float>(m.grid_.one);
    for (size_t column = 0; column < colors.size(); ++column) {
      const auto i = static_cast<float>(static_cast<int32_t>(column));
      const int64_t x = Truncate(one * (m.x_ + (i * m.cosine_ + j * m.sine_ - m.height_ * m.sine_) * m.grid_.step));
      const int64_t y = Truncate(one * (m.y_ + (j * m.cosine_ - i * m.sine_ - m.height_ * m.cosine_) * m.grid_.step));
      colors[column] = x >= 0 && x < m.x_limit_ && y >= 0 && y < m.y_limit_ ? average(x, y) : m.background_;
    }
  }

 private:
  // What is far off, or not a number, lands outside every source.
  static int64_t Truncate(float value) { return std::abs(value) < 0x1p62f ? static_cast<int64_t>(value) : -1; }

  Grid grid_;
  float sine_, cosine_, height_, x_, y_;
  int64_t x_limit_, y_limit_;  // Squares that begin here, or beyond, reach the source's edge.
  Color background_;
};

void StoreRow(std::span<const Color> colors, int32_t depth, uint8_t* row) {
  if (depth == 16) {
    for (const Color color : colors) {
      const auto bytes = std::bit_cast<RGBQUAD>(color);
      const uint16_t pixel = PackRgb555(bytes.rgbRed, bytes.rgbGreen, bytes.rgbBlue);
      std::memcpy(std::exchange(row, row + 2), &pixel, 2);
    }
  } else {
    for (const Color& color : colors) std::memcpy(std::exchange(row, row + 3), &color, 3);
  }
}

template <int kDepth>
void ResampleFrom(const vxBitmap& source, const Mapping& mapping, vxBitmap& result) {
  using Source = Pixels<kDepth>;
  const Source pixels{source};
  const Grid& grid = mapping.GetGrid();
  std::vector<Color> colors(static_cast<size_t>(result.GetWidth()));
  const auto map_rows = [&](auto average) {
    for (int32_t row = 0; row < result.GetHeight(); ++row) {
      mapping.MapRow(row, colors, average);
      StoreRow(colors, result.GetBitsPerPixel(), &result.GetBits()[static_cast<size_t>(row * result.GetStride())]);
    }
  };
  switch (grid.Reach()) {
    case 1: return map_rows(SmallAverage<Source, 1>{pixels, grid});
    case 2: return map_rows(SmallAverage<Source, 2>{pixels, grid});
    case 3: return map_rows(SmallAverage<Source, 3>{pixels, grid});
    default: return map_rows(AnyAverage{pixels, grid});
  }
}

}  // namespace

void Resample(const vxBitmap& source, const Placement& placement, vxBitmap& result) {
  if (result.GetBits().empty()) return;
  const Mapping mapping{source, placement, result.GetHeight()};
  switch (source.GetBitsPerPixel()) {
    case 4: return ResampleFrom<4>(source, mapping, result);
    case 8: return ResampleFrom<8>(source, mapping, result);
    case 16: return ResampleFrom<16>(source, mapping, result);
    case 24: return ResampleFrom<24>(source, mapping, result);
    case 32: return ResampleFrom<32>(source, mapping, result);
    default: return ResampleFrom<1>(source, mapping, result);  // Or empty, so that all is background.
  }
}

}  // namespace pelorus
