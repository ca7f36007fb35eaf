// The two chunks with which every picture begins, an icon's and a map's alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chunks/chunk.h"
#include "draw/bitmap.h"

namespace pelorus {

struct PictureHeader {
  BITMAPINFOHEADER info{};  // The depth is one that a bitmap can have. Width, height and colours used are unchecked.
  std::optional<TransparentColor> transparent;
};

// Each reads its chunk from the file's position and moves behind it. A failure leaves its error in `chunk`.
bool ReadPictureHeader(vxFile& file, vxChunk& chunk, PictureHeader& header);
// The table gets no more entries than a pixel can name.
bool ReadColorTable(vxFile& file, vxChunk& chunk, uint32_t colors_used, std::vector<RGBQUAD>& table);

}  // namespace pelorus
