/*
 * Lays out a string in one font and then measures or paints it. DrawTextW turns the text into
 * glyphs, BreakIntoLines cuts them at line ends and, if asked, between words, and PaintText places
 * the lines in the rectangle and draws their runs of ink. A line is a view into the glyph vector,
 * whose glyphs belong to the typeface, so both must outlive the lines. Layout is in 64 bits and is
 * narrowed after clipping or saturation.
 */
#include <algorithm>
#include <span>
#include <vector>

#include "host/drawing/device_context.h"
#include "host/drawing/typeface.h"

namespace pelorus::host {
namespace {

using Glyphs = std::span<const Glyph* const>;

struct Line {
  // Both extents start at 0, so ink_left is at most 0 and ink_right at least 0. With an advance of
  // 20, ink from -1 and ink up to 22, the width is 22 + 1 = 23.
  explicit Line(Glyphs line_glyphs) : glyphs{line_glyphs} {
    for (const Glyph* glyph : glyphs) {
      if (!glyph->runs.empty()) {
        ink_left = std::min(ink_left, advance + glyph->ink_left);
        ink_right = std::max(ink_right, advance + glyph->ink_right);
      }
      advance += glyph->advance;
    }
  }

  // It includes what slanted letters overhang at either end, so that a measured line is never cut.
  int64_t Width() const { return std::max(advance, ink_right) - ink_left; }

  Glyphs glyphs;
  int64_t advance = 0, ink_left = 0, ink_right = 0;
};

bool IsBlank(const Glyph* glyph) { return glyph->character == ' ' || glyph->character == '\t'; }
bool EndsLine(const Glyph* glyph) { return glyph->character == '\r' || glyph->character == '\n'; }

// Breaks a paragraph between words. A word that is too wide gets a line to itself; blanks at a break are dropped.
void Wrap(Glyphs paragraph, int64_t width, std::vector<Line>& lines) {
  auto start = paragraph.begin();
  const auto end = paragraph.end();
  // Skips blanks first, so from the end of one word it finds the end of the next.
  const auto word_end = [&](auto from) { return std::find_if(std::find_if_not(from, end, IsBlank), end, IsBlank); };
  // The body runs at least once, so that an empty paragraph still yields a line.
  do {
    // The first word is taken unmeasured, which guarantees progress in a narrow box. At 10 pixels
    // a character and a width of 50, "aa bb cc" gives "aa bb" (50) and then "cc".
    auto stop = word_end(start);
    while (stop != end && Line{{start, word_end(stop)}}.Width() <= width) stop = word_end(stop);
    lines.emplace_back(Glyphs{start, stop});
    start = std::find_if_not(stop, end, IsBlank);
  } while (start != end);
}

// Empty text gives no lines, and a line end at the very end adds none: "a\n" is one line, "a\n\nb"
// three.
std::vector<Line> BreakIntoLines(Glyphs text, const Box& box, UINT format) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const Line whole{{text.begin(), std::find_if(text.begin(), text.end(), EndsLine)}};
    if ((format & DT_WORDBREAK) != 0 && whole.Width() > box.Width()) {
      Wrap(whole.glyphs, box.Width(), lines);
    } else {
      lines.push_back(whole);
    }
    text = text.subspan(whole.glyphs.size());
    // The text is now empty or starts with a line end. A carriage return and line feed together
    // count as one break.
    const bool pair = text.size() > 1 && text[0]->character == '\r' && text[1]->character == '\n';
    text = text.subspan(pair ? 2 : std::min<size_t>(text.size(), 1));
  }
  return lines;
}

// How far something is moved to share out `room` as the format asks.
int64_t Aligned(int64_t room, UINT format, UINT centre_flag, UINT far_flag) {
  // Room is negative if the content is too large, which then sticks out at both sides: 100 pixels
  // for a line of 120 moves it by -10. Centring wins if both flags are set.
  if ((format & centre_flag) != 0) return room / 2;
  return (format & far_flag) != 0 ? room : 0;
}

void PaintLine(const Painter& painter, const Box& clip, const Line& line, int64_t x, int64_t baseline) {
  // The caller gives the left edge of the ink, not the first glyph's place. With x = 10 and
  // ink_left = -2 the glyph goes to 12, and its overhang begins at 10.
  x -= line.ink_left;
  for (const Glyph* glyph : line.glyphs) {
    if (x + glyph->ink_right > clip.left && x + glyph->ink_left < clip.right) {
      for (const Glyph::Run& run : glyph->runs) {
        const Box ink = Box{run.left, run.y, run.right, run.y + 1}.Moved(x, baseline).Within(clip);
        if (ink.IsEmpty()) continue;
        painter.Span(static_cast<int32_t>(ink.top), static_cast<int32_t>(ink.left), static_cast<int32_t>(ink.right));
      }
    }
    x += glyph->advance;
  }
}

void PaintText(const Target& target, const Typeface& typeface, std::span<const Line> lines, const Box& box,
               UINT format) {
  const Painter painter = target.PainterIn(ToColor(target->text_color));
  const Box clip = box.Within(painter.Bounds());
  const int64_t line_height = typeface.LineHeight();
  // The lines move as one block. Three lines of 16 in a box of 40 leave -8, so at the bottom the
  // first starts 8 above the box.
  int64_t top = box.top + Aligned(box.Height() - std::ssize(lines) * line_height, format, DT_VCENTER, DT_BOTTOM);
  for (const Line& line : lines) {
    const int64_t left = box.left + Aligned(box.Width() - line.Width(), format, DT_CENTER, DT_RIGHT);
    const Box cell = Box{left, top, left + line.Width(), top + line_height}.Within(clip);
    if (!cell.IsEmpty()) {
      // The background covers the line's own cell, not the whole box, and must come before the
      // ink.
      if (target->background_mode == OPAQUE) target.PainterIn(ToColor(target->background_color)).Fill(cell);
      PaintLine(painter, clip, line, left, top + typeface.Ascent());
    }
    top += line_height;
  }
}

LONG Saturated(int64_t value) { return static_cast<LONG>(std::min<int64_t>(value, INT32_MAX)); }

}  // namespace
}  // namespace pelorus::host

using namespace pelorus::host;

int32_t DrawTextW(HDC context, const WCHAR* text, int32_t length, RECT* rectangle, UINT format) {
  if (!text || !rectangle) return Fail(ERROR_INVALID_PARAMETER);
  const auto dc = FromHandle<DeviceContext>(context);
  if (!dc) return 0;
  // Holding the typeface until the return keeps the glyphs alive, even if another thread pushes it
  // off the list of recent ones.
  const auto typeface = Typeface::Find(dc->selected.font->request);
  if (!typeface) return Fail(ERROR_FILE_NOT_FOUND);

  const auto glyphs = typeface->GlyphsOf(length < 0 ? std::u16string_view{text}
                                                    : std::u16string_view{text, static_cast<size_t>(length)});
  const Box box{rectangle->left, rectangle->top, rectangle->right, rectangle->bottom};
  const std::vector<Line> lines = BreakIntoLines(glyphs, box, format);
  const int64_t height = std::ssize(lines) * int64_t{typeface->LineHeight()};

  // Measuring keeps the left and top edges and paints nothing. The width becomes that of the
  // widest line, which may be more than was given if one word is too wide.
  if ((format & DT_CALCRECT) != 0) {
    int64_t width = 0;
    for (const Line& line : lines) width = std::max(width, line.Width());
    rectangle->right = Saturated(box.left + width);
    rectangle->bottom = Saturated(box.top + height);
  } else if (const Target target{context}; target) {
    PaintText(target, *typeface, lines, box, format);
  } else {
    return 0;
  }
  return Saturated(height);
}
