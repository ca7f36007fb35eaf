/*
 * Copies rectangles of pixels between two device contexts, either through a raster operation or
 * with one key colour left out. BitBlt and TransparentBlt both go through WithTransfer, which
 * looks up the handles, builds a Transfer and passes it to the chosen drawing step. The Transfer
 * locks the windows and clips the area to both rasters, so the drawing steps meet only rows and
 * columns that exist on both sides. Nothing is scaled, and indexed targets are refused.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "host/drawing/device_context.h"
#include "host/drawing/rows.h"

namespace pelorus::host {
namespace {

// A raster operation without a brush: the result for each pair of a source and a target bit.
class Operation {
 public:
  // The code's third byte is a truth table over brush, source and target. None if the brush matters.
  static std::optional<Operation> FromCode(DWORD code) {
    // The low four bits hold the results for a brush bit of 0, the high four those for 1. SRCCOPY
    // has 0xCC here, so both halves are 0xC and the brush is irrelevant. PATCOPY has 0xF0, whose
    // halves differ, so it yields none.
    const DWORD table = code >> 16 & 0xF;
    return table == (code >> 20 & 0xF) ? std::optional{Operation{table}} : std::nullopt;
  }

  // Rows 2 and 3 are for a source bit of 1, rows 0 and 1 for 0. If the pairs are equal, the source
  // has no effect: for a table of 5, both are 1.
  bool ReadsSource() const { return table_ >> 2 != (table_ & 3); }

  Color operator()(Color source, Color target) const {
    // The row number is twice the source bit plus the target bit. Each term picks the bits that
    // fall into one row, so all bits of a colour are worked out at once.
    return (Where(0) & ~source & ~target) | (Where(1) & ~source & target) | (Where(2) & source & ~target) |
           (Where(3) & source & target);
  }

 private:
  explicit Operation(DWORD table) : table_{table} {}
  Color Where(int row) const { return (table_ >> row & 1) != 0 ? kWhite : kBlack; }

  DWORD table_;
};

// The visible part of a transfer between two contexts, whose windows stay locked for as long as it lives.
class Transfer {
 public:
  Transfer(const DeviceContext& target, const Box& area, const DeviceContext& source, POINT source_corner)
      : target_dc_{target}, source_dc_{source}, target_lock_{target.WindowLock()}, source_lock_{source.WindowLock()} {
    if (target.window && source.window && target.window != source.window) {
      // Taking both locks through std::lock avoids a deadlock with a thread that copies between
      // the same windows in the other direction. If both contexts share a window, its mutex must
      // be locked only once, which the next branch does.
      std::lock(target_lock_, source_lock_);
    } else if (target.window || source.window) {
      (target.window ? target_lock_ : source_lock_).lock();
    }
    // The pixels are looked up only now, because a window's raster may be read only under its
    // lock.
    target_ = target.Pixels();
    source_ = source.Pixels();
    const int64_t dx = area.left - source_corner.x, dy = area.top - source_corner.y;
    // The source's bounds are moved into target coordinates before clipping. With the area
    // starting at x = 10 and the source corner at -3, dx is 13, so drawing starts at 13 and
    // reading at 0.
    const Box visible = area.Within(target_.Bounds()).Within(source_.Bounds().Moved(dx, dy));
    // Width and height stay 0, so the drawing steps do nothing and the call still succeeds.
    if (visible.IsEmpty()) return;
    to_ = {static_cast<LONG>(visible.left), static_cast<LONG>(visible.top)};
    from_ = {static_cast<LONG>(visible.left - dx), static_cast<LONG>(visible.top - dy)};
    width_ = static_cast<size_t>(visible.Width());
    height_ = static_cast<int32_t>(visible.Height());
  }

  bool CanDraw() const { return !IsIndexed(target_.format); }
  void Copy();
  void Combine(Operation operation);
  void CopyExcept(Color key);

 private:
  // Calls `body` with each source row and its target row, in an order that is safe if the two areas overlap.
  template <class Body>
  void ForEachRow(Body body) const {
    // If the pixels are shared and the target lies lower, the last row goes first. Moving three
    // rows down by one copies 2 to 3, 1 to 2 and 0 to 1, so no row is overwritten before it is
    // read. With separate pixels the order does not affect the result.
    const bool upward = SharesPixels() ? from_.y < to_.y : target_.pitch < 0;
    for (int32_t i = 0; i < height_; ++i) {
      const int32_t row = upward ? height_ - 1 - i : i;
      body(from_.y + row, to_.y + row);
    }
  }

  bool SharesPixels() const { return source_.top_row == target_.top_row; }
  void ReadSource(int32_t y, std::span<Color> colors) const;

  const DeviceContext &target_dc_, &source_dc_;
  std::unique_lock<std::mutex> target_lock_, source_lock_;
  Raster target_, source_;
  POINT to_{}, from_{};
  size_t width_ = 0;
  int32_t height_ = 0;
};

// A row of the source, in the colours that the target is to get.
void Transfer::ReadSource(int32_t y, std::span<Color> colors) const {
  ReadRow(source_, from_.x, y, colors);
  const bool from_mask = source_.format == PixelFormat::kMonochrome;
  // Colours are translated only if exactly one side is monochrome. From a mask, ones take the
  // target's background colour and zeros its text colour. Into a mask, the source's background
  // colour becomes white and all others black.
  if (from_mask == (target_.format == PixelFormat::kMonochrome)) return;
  const Color one = from_mask ? kWhite : AsStoredIn(source_, ToColor(source_dc_.background_color));
  const Color if_one = from_mask ? ToColor(target_dc_.background_color) : kWhite;
  const Color if_zero = from_mask ? ToColor(target_dc_.text_color) : kBlack;
  for (Color& color : colors) color = color == one ? if_one : if_zero;
}

void Transfer::Copy() {
  const auto pixel_size = static_cast<size_t>(BitsPerPixel(target_.format) / 8);
  const size_t to_offset = static_cast<size_t>(to_.x) * pixel_size;
  // Formats of less than a byte per pixel give a pixel_size of 0 and cannot be copied by bytes, so
  // they take the last branch.
  if (source_.format == target_.format && pixel_size > 0) {
    const size_t from_offset = static_cast<size_t>(from_.x) * pixel_size;
    ForEachRow([&](int32_t from, int32_t to) {
      // Within one row the two stretches may overlap, which memmove allows and memcpy does not.
      std::memmove(target_.Row(to) + to_offset, source_.Row(from) + from_offset, width_ * pixel_size);
    });
  } else if (source_.format == PixelFormat::kIndexed8 && target_.format == PixelFormat::kBgr24) {
    ForEachRow([&](int32_t from, int32_t to) {
      ExpandIndexed8({source_.Row(from) + from_.x, width_}, *source_.palette, target_.Row(to) + to_offset);
    });
  } else if (target_.format == PixelFormat::kColor) {
    // The target row already consists of Color values, so it serves as the buffer itself.
    ForEachRow([&](int32_t from, int32_t to) {
      ReadSource(from, {static_cast<Color*>(static_cast<void*>(target_.Row(to) + to_offset)), width_});
    });
  } else {
    std::vector<Color> colors(width_);
    ForEachRow([&](int32_t from, int32_t to) {
      ReadSource(from, colors);
      WriteRow(target_, to_.x, to, colors);
    });
  }
}

void Transfer::Combine(Operation operation) {
  std::vector<Color> source(width_), target(width_);
  ForEachRow([&](int32_t from, int32_t to) {
    ReadSource(from, source);
    ReadRow(target_, to_.x, to, target);
    std::transform(source.begin(), source.end(), target.begin(), target.begin(), operation);
    WriteRow(target_, to_.x, to, target);
  });
}

void Transfer::CopyExcept(Color key) {
  // A layer is mostly empty. Its rows are compared with one of the key colour a block at a time, and only the blocks
  // that differ are looked into.
  constexpr size_t kBlock = 32;
  key = AsStoredIn(source_, key);
  std::array<Color, kBlock> keys;
  keys.fill(key);
  std::array<uint8_t, kBlock * 3> blank{};
  // The key colour is written out once in the 24-bit layout, so that whole blocks can be compared
  // as bytes.
  WriteRow({PixelFormat::kBgr24, kBlock, 1, blank.data()}, 0, 0, keys);
  // With shared pixels the buffer must hold the full row. In blocks, writing one could change
  // source pixels that a later block has yet to read.
  const bool can_skip = source_.format == PixelFormat::kBgr24 && !SharesPixels();

  std::vector<Color> buffer(can_skip ? kBlock : width_);
  ForEachRow([&](int32_t from, int32_t to) {
    // When blocks can be skipped, a width of 70 is handled as 32, 32 and 6 pixels.
    for (size_t done = 0; done < width_; done += buffer.size()) {
      const auto colors = std::span{buffer}.first(std::min(buffer.size(), width_ - done));
      const int32_t x = from_.x + static_cast<int32_t>(done);
      if (can_skip && std::memcmp(source_.Row(from) + x * 3, blank.data(), colors.size() * 3) == 0) continue;
      ReadRow(source_, x, from, colors);
      // Each pass finds one run without the key colour. For key, key, A, B, key, C it writes A and
      // B together, then C.
      for (auto end = colors.begin(); end != colors.end();) {
        const auto start = std::find_if(end, colors.end(), [key](Color color) { return color != key; });
        end = std::find(start, colors.end(), key);
        WriteRow(target_, to_.x + static_cast<int32_t>(done) + static_cast<int32_t>(start - colors.begin()), to,
                 {start, end});
      }
    }
  });
}

template <class Body>
BOOL WithTransfer(HDC target, POINT corner, int32_t width, int32_t height, HDC source, POINT source_corner, Body body) {
  // The Transfer keeps plain references to the contexts and may hold their windows' mutexes, so
  // these pointers must outlive it.
  const auto to = FromHandle<DeviceContext>(target), from = FromHandle<DeviceContext>(source);
  if (!to || !from) return FALSE;
  Transfer transfer{*to, Box{0, 0, width, height}.Moved(corner.x, corner.y), *from, source_corner};
  if (!transfer.CanDraw()) return Fail(ERROR_NOT_SUPPORTED);
  body(transfer);
  return TRUE;
}

}  // namespace
}  // namespace pelorus::host

using namespace pelorus::host;

BOOL BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t source_x,
            int32_t source_y, DWORD operation) {
  const auto combine = Operation::FromCode(operation);
  if (!combine) return Fail(ERROR_NOT_SUPPORTED);
  // An operation that needs no source gets the target in its place.
  const bool reads_source = combine->ReadsSource();
  // Using the target's own corner as well keeps the clipping from cutting off more than the target
  // does, and the source handle is never looked up.
  return WithTransfer(target, {x, y}, width, height, reads_source ? source : target,
                      reads_source ? POINT{source_x, source_y} : POINT{x, y},
                      [&](Transfer& transfer) { operation == SRCCOPY ? transfer.Copy() : transfer.Combine(*combine); });
}

BOOL TransparentBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t source_x,
                    int32_t source_y, int32_t source_width, int32_t source_height, COLORREF key) {
  if (width != source_width || height != source_height) return Fail(ERROR_NOT_SUPPORTED);
  return WithTransfer(target, {x, y}, width, height, source, {source_x, source_y},
                      [&](Transfer& transfer) { transfer.CopyExcept(ToColor(key)); });
}
