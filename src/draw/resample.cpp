#include "draw/resample.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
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
  std::array<Lanes, kDepth <= 8 ? 1 << std::min(kDepth, 8) : 0> palette_;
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

// Finds the square of each pixel of the result: its lower left corner in the source, in fixed point. Columns i count
// from the left and rows j from the bottom. The corner is worked out in single precision.
class Mapping {
 public:
  Mapping(const vxBitmap& source, const Placement& placement, int32_t result_height)
      : grid{placement.zoom},
        background{std::bit_cast<Color>(source.GetBackgroundBytes())},
        sine_{static_cast<float>(std::sin(double{placement.angle}))},
        cosine_{static_cast<float>(std::cos(double{placement.angle}))},
        height_{static_cast<float>(result_height)},
        one_{static_cast<float>(grid.one)},
        x_{placement.x},
        y_{static_cast<float>(source.GetHeight()) - placement.y},
        x_limit_{static_cast<uint64_t>(std::max<int64_t>(source.GetWidth() * grid.one - grid.side, 0))},
        y_limit_{static_cast<uint64_t>(std::max<int64_t>(source.GetHeight() * grid.one - grid.side, 0))} {}

  int64_t X(float i, float j) const { return Fixed(x_ + (i * cosine_ + j * sine_ - height_ * sine_) * grid.step); }
  int64_t Y(float i, float j) const { return Fixed(y_ + (j * cosine_ - i * sine_ - height_ * cosine_) * grid.step); }

  // Whether a square that begins there stays short of the source's edges.
  bool HoldsX(int64_t x) const { return static_cast<uint64_t>(x) < x_limit_; }
  bool HoldsY(int64_t y) const { return static_cast<uint64_t>(y) < y_limit_; }

  // Whether X depends on the column alone, and Y on the row.
  bool IsUpright() const { return sine_ == 0; }

  const Grid grid;
  const Color background;

 private:
  // What is far off, or not a number, lands outside every source.
  int64_t Fixed(float pixels) const {
    const float value = one_ * pixels;
    return std::abs(value) < 0x1p62f ? static_cast<int64_t>(value) : -1;
  }

  float sine_, cosine_, height_, one_, x_, y_;
  uint64_t x_limit_, y_limit_;
};

// Averages squares of any size.
struct LargeSquares {
  template <class Source>
  Color Average(const Source& source, int64_t x, int64_t y) const {
    std::array<uint64_t, 3> sums{};
    for (int64_t row = y >> grid.shift; row * grid.one < y + grid.side; ++row) {
      const uint8_t* const pixels = source.Row(static_cast<size_t>(row));
      const uint64_t height = grid.Overlap(y, row);
      for (int64_t column = x >> grid.shift; column * grid.one < x + grid.side; ++column) {
        const Lanes lanes = source.At(pixels, static_cast<size_t>(column));
        const uint64_t weight = grid.Overlap(x, column) * height;
        sums = {sums[0] + Lane(lanes, 0) * weight, sums[1] + Lane(lanes, 1) * weight,
                sums[2] + Lane(lanes, 2) * weight};
      }
    }
    const auto area = static_cast<uint64_t>(grid.side * grid.side);
    return static_cast<Color>(sums[0] / area | sums[1] / area << 8 | sums[2] / area << 16);
  }

  Grid grid;
};

// The same for squares that touch at most kReach pixels each way, without a branch or a division. It always reads that
// many: those beyond the square weigh nothing, and are taken from within it.
template <size_t kReach>
class SmallSquares {
 public:
  // A column or row of the source, and a square's share in it.
  struct Tap {
    uint32_t index, weight;
  };
  using Taps = std::array<Tap, kReach>;

  explicit SmallSquares(const Grid& grid)
      : shift_{grid.shift},
        one_{static_cast<uint32_t>(grid.one)},
        side_{static_cast<uint32_t>(grid.side)},
        reciprocal_{(uint64_t{1} << kReciprocalBits) / (side_ * side_) + 1} {}

  Taps TapsAt(int64_t start) const {
    Taps taps;
    auto index = static_cast<uint32_t>(start >> shift_);
    uint32_t left = side_, room = one_ - (static_cast<uint32_t>(start) & (one_ - 1));
#pragma GCC unroll 4
    for (Tap& tap : taps) {
      tap = {index, std::min(left, room)};
      left -= tap.weight;
      room = one_;
      index += left != 0 ? 1 : 0;
    }
    return taps;
  }

  // The weighted sum of `value_at(index)`.
  template <class ValueAt>
  static Lanes Weigh(const Taps& taps, ValueAt value_at) {
    Lanes sum = 0;
#pragma GCC unroll 4
    for (const Tap& tap : taps) sum += value_at(tap.index) * tap.weight;
    return sum;
  }

  Color DivideByArea(Lanes sum) const {
    const auto quotient = [&](int lane) {
      return static_cast<Color>(Lane(sum, lane) * reciprocal_ >> kReciprocalBits);
    };
    return quotient(0) | quotient(1) << 8 | quotient(2) << 16;
  }

  template <class Source>
  Color Average(const Source& source, int64_t x, int64_t y) const {
    const Taps columns = TapsAt(x);
    return DivideByArea(Weigh(TapsAt(y), [&](size_t row) {
      return Weigh(columns, [&, pixels = source.Row(row)](size_t column) { return source.At(pixels, column); });
    }));
  }

 private:
  // Enough for the quotient of any lane to be exact.
  static constexpr int kReciprocalBits = 2 * kLaneBits;

  int shift_;
  uint32_t one_, side_;
  uint64_t reciprocal_;
};

void StoreRow(std::span<const Color> colors, int32_t row, vxBitmap& result) {
  uint8_t* at = &result.GetBits()[static_cast<size_t>(row) * static_cast<size_t>(result.GetStride())];
  if (result.GetBitsPerPixel() == 16) {
    for (const Color color : colors) {
      const auto bytes = std::bit_cast<RGBQUAD>(color);
      const uint16_t pixel = PackRgb555(bytes.rgbRed, bytes.rgbGreen, bytes.rgbBlue);
      std::memcpy(std::exchange(at, at + 2), &pixel, 2);
    }
  } else {
    // Each pixel but the last is stored as a word, whose spare byte the next one overwrites.
    for (const Color color : colors.first(colors.size() - 1)) std::memcpy(std::exchange(at, at + 3), &color, 4);
    std::memcpy(at, &colors.back(), 3);
  }
}

// The mapping and the squares come as copies, which no store can reach and which therefore stay in registers.
template <class Source, class Squares>
[[gnu::flatten]] void ResampleByPixels(const Source& source, const Mapping mapping, const Squares squares,
                                       vxBitmap& result) {
  const int32_t width = result.GetWidth();
  std::vector<Color> colors(static_cast<size_t>(width));
  for (int32_t row = 0; row < result.GetHeight(); ++row) {
    for (int32_t column = 0; column < width; ++column) {
      const auto i = static_cast<float>(column), j = static_cast<float>(row);
      const int64_t x = mapping.X(i, j), y = mapping.Y(i, j);
      colors[static_cast<size_t>(column)] =
          mapping.HoldsX(x) && mapping.HoldsY(y) ? squares.Average(source, x, y) : mapping.background;
    }
    StoreRow(colors, row, result);
  }
}

// In an upright view all rows have the same columns, so each row of the source is summed across only once.
template <class Source, size_t kReach>
[[gnu::flatten]] void ResampleByRows(const Source& source, const Mapping& mapping, const SmallSquares<kReach> squares,
                                     vxBitmap& result) {
  // The columns that lie inside the source follow one another, from `first` on.
  std::vector<typename SmallSquares<kReach>::Taps> columns;
  size_t first = 0;
  for (int32_t column = 0; column < result.GetWidth(); ++column) {
    const int64_t x = mapping.X(static_cast<float>(column), 0);
    if (mapping.HoldsX(x)) columns.push_back(squares.TapsAt(x));
    if (columns.empty()) ++first;
  }

  // The sums of row n of the source are kept at n mod kReach.
  const size_t count = columns.size();
  std::vector<Lanes> sums(kReach * count);
  std::array<std::optional<uint32_t>, kReach> summed_rows;
  std::vector<Color> colors(static_cast<size_t>(result.GetWidth()), mapping.background);
  const std::span inside = std::span{colors}.subspan(first, count);
  for (int32_t row = 0; row < result.GetHeight(); ++row) {
    if (const int64_t y = mapping.Y(0, static_cast<float>(row)); mapping.HoldsY(y)) {
      const auto rows = squares.TapsAt(y);
      for (const auto& tap : rows) {
        if (std::exchange(summed_rows[tap.index % kReach], tap.index) == tap.index) continue;
        const auto pixel_at = [&, pixels = source.Row(tap.index)](size_t column) { return source.At(pixels, column); };
        for (size_t i = 0; i < count; ++i) sums[tap.index % kReach * count + i] = squares.Weigh(columns[i], pixel_at);
      }
      for (size_t i = 0; i < count; ++i) {
        inside[i] = squares.DivideByArea(squares.Weigh(rows, [&](size_t n) { return sums[n % kReach * count + i]; }));
      }
    } else {
      std::fill(inside.begin(), inside.end(), mapping.background);
    }
    StoreRow(colors, row, result);
  }
}

template <int kDepth>
void ResampleFrom(const vxBitmap& bitmap, const Mapping& mapping, vxBitmap& result) {
  const Pixels<kDepth> source{bitmap};
  const auto with_small = [&](auto squares) {
    mapping.IsUpright() ? ResampleByRows(source, mapping, squares, result)
                        : ResampleByPixels(source, mapping, squares, result);
  };
  switch (mapping.grid.Reach()) {
    case 1:
    case 2: return with_small(SmallSquares<2>{mapping.grid});
    case 3: return with_small(SmallSquares<3>{mapping.grid});
    default: return ResampleByPixels(source, mapping, LargeSquares{mapping.grid}, result);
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
