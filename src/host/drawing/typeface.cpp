/*
 * Finds installed fonts through fontconfig, opens them with FreeType and turns characters into
 * runs of ink. Typeface::Find looks in a process-wide list of recent typefaces before it opens a
 * face, and the file found for a name and style is remembered apart from the size. GlyphsOf
 * renders a character when it is first needed and keeps the result. The library's mutex guards the
 * lists and the opening and closing of faces, while each typeface has its own for its face and
 * glyphs.
 */
#include "host/drawing/typeface.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftsynth.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "host/process_wide.h"
#include "host/unicode.h"

namespace pelorus::host {
namespace {

// Sizes of the em, in pixels. The limit bounds the time and memory that one glyph can take.
constexpr int64_t kDefaultEm = 13;
constexpr int64_t kLargestEm = 2048;

constexpr size_t kTypefacesKept = 16;

// FreeType counts in 64ths of a pixel.
constexpr int32_t RoundUpToPixels(FT_Pos length) { return static_cast<int32_t>((length + 63) >> 6); }

// The index picks a face from a file that holds several.
struct FontFile {
  std::string path;  // Empty if no font is installed.
  int index = 0;
};

// The list of installed fonts is large and seldom needed, so it is loaded for each search.
FontFile FindFontFile(const TypefaceRequest& request) {
  using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config{FcInitLoadConfigAndFonts(), FcConfigDestroy};
  const Pattern wanted{FcPatternCreate(), FcPatternDestroy};
  if (!config || !wanted) return {};
  const std::string name = request.name.empty() ? "sans-serif" : ToUtf8(request.name);
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must precede the match: they apply the configured aliases and fill in what
  // the pattern leaves open.
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result;
  const Pattern match{FcFontMatch(config.get(), wanted.get(), &result), FcPatternDestroy};
  FcChar8* path = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) return {};
  // The path belongs to the match, so it is copied before that is destroyed.
  FontFile file{reinterpret_cast<const char*>(path)};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
  return file;
}

struct FontLibrary {
  FontLibrary() { FT_Init_FreeType(&freetype); }

  // Null on failure.
  FT_Face Open(const TypefaceRequest& request) {
    // The height is left out, since the same file serves all sizes and a search is slow.
    const std::tuple style{request.name, request.bold, request.italic};
    auto found = files.find(style);
    // A search without a result is stored too, as an empty path that then fails to open.
    if (found == files.end()) found = files.emplace(style, FindFontFile(request)).first;
    FT_Face face = nullptr;
    return FT_New_Face(freetype, found->second.path.c_str(), found->second.index, &face) == 0 ? face : nullptr;
  }

  // For all that follows, and for opening and closing faces. Dropping a typeface from the list closes its face.
  std::recursive_mutex mutex;
  FT_Library freetype = nullptr;
  std::map<std::tuple<std::u16string, bool, bool>, FontFile> files;
  std::vector<std::pair<TypefaceRequest, std::shared_ptr<Typeface>>> recent;  // The latest first.
};

int64_t EmFor(int64_t height, const FT_FaceRec& face) {
  if (height == 0) return kDefaultEm;
  // A negative height is the em itself; a positive one spans ascender to descender and is scaled.
  // For a height of 20, 2048 units to the em, and 1900 and -500 for the two, the em is 20 * 2048 /
  // 2400 = 17.
  const int64_t em = height < 0 ? -height : height * face.units_per_EM / std::max(face.ascender - face.descender, 1);
  return std::clamp<int64_t>(em, 1, kLargestEm);
}

std::vector<Glyph::Run> RunsOf(const FT_GlyphSlotRec& slot) {
  std::vector<Glyph::Run> runs;
  const auto width = static_cast<int>(slot.bitmap.width);
  for (int y = 0; y < static_cast<int>(slot.bitmap.rows); ++y) {
    const uint8_t* const row = slot.bitmap.buffer + y * slot.bitmap.pitch;
    // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1. The test against the
    // width ends a run at the row's edge and keeps padding out.
    const auto inked = [&](int x) { return x < width && (row[x / 8] & 0x80 >> x % 8) != 0; };
    for (int x = 0; x < width; ++x) {
      if (!inked(x)) continue;
      const int start = x;
      while (inked(x)) ++x;
      // The right end is the first pixel without ink. The row 01101110 with a bitmap_left of 1
      // gives runs from 2 to 4 and from 5 to 8. Rows above the baseline have a negative y.
      runs.push_back({static_cast<int16_t>(y - slot.bitmap_top), static_cast<int16_t>(slot.bitmap_left + start),
                      static_cast<int16_t>(slot.bitmap_left + x)});
    }
  }
  return runs;
}

}  // namespace

std::shared_ptr<Typeface> Typeface::Find(const TypefaceRequest& request) {
  auto& library = ProcessWide<FontLibrary>();
  // Held throughout, so that two threads asking for the same font do not both open it.
  const std::lock_guard guard{library.mutex};
  auto& recent = library.recent;
  auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& entry) { return entry.first == request; });
  if (found == recent.end()) {
    const FT_Face face = library.Open(request);
    if (!face) return nullptr;
    // The last entry is the one unused for longest. If nobody else holds it, its destructor runs
    // here and locks the mutex again, which is why that is recursive.
    if (recent.size() == kTypefacesKept) recent.pop_back();
    found = recent.emplace(recent.end(), request, std::make_shared<Typeface>(face, request));
  }
  // Moves the entry to the front and keeps the order of the rest: A B C becomes C A B if C was
  // found.
  std::rotate(recent.begin(), found, found + 1);
  return recent.front().second;
}

// Weight and slant are imitated just where the face found lacks them, or they would be applied
// twice.
Typeface::Typeface(FT_Face face, const TypefaceRequest& request)
    : face_{face},
      embolden_{request.bold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0},
      slant_{request.italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0} {
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(EmFor(request.height, *face)));
  ascent_ = RoundUpToPixels(face->size->metrics.ascender);
  // The descender is negative below the baseline. In 64ths, 700 and -170 round up to 11 and 3, a
  // line height of 14.
  line_height_ = ascent_ + RoundUpToPixels(-face->size->metrics.descender);
}

Typeface::~Typeface() {
  // FreeType needs the opening and closing of faces on one library to take turns.
  const std::lock_guard guard{ProcessWide<FontLibrary>().mutex};
  FT_Done_Face(face_);
}

std::vector<const Glyph*> Typeface::GlyphsOf(std::u16string_view text) {
  std::vector<const Glyph*> glyphs;
  glyphs.reserve(text.size());
  // Rendering goes through the face's single glyph slot, so it must not overlap with another
  // thread's.
  const std::lock_guard guard{mutex_};
  while (!text.empty()) {
    // A surrogate pair is one character, so there may be fewer glyphs than units of text.
    const char32_t character = TakeCodePoint(text);
    auto found = glyphs_.find(character);
    // Pointers to elements of an unordered_map survive later insertions, so those handed out stay
    // valid.
    if (found == glyphs_.end()) found = glyphs_.emplace(character, Render(character)).first;
    glyphs.push_back(&found->second);
  }
  return glyphs;
}

Glyph Typeface::Render(char32_t character) const {
  Glyph glyph;
  glyph.character = character;
  // Control characters, such as a tab, show as a blank.
  if (FT_Load_Char(face_, std::max(character, U' '), FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return glyph;
  const FT_GlyphSlot slot = face_->glyph;
  // Both changes work on the outline, so they must come before rendering. Emboldening also widens
  // the advance, which is therefore read afterwards.
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (slant_) FT_GlyphSlot_Oblique(slot);
  // Rounds to the nearest pixel: 475 gives 7 and 480 gives 8.
  glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
  // On failure the glyph keeps its advance but has no ink.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
  glyph.ink_left = slot->bitmap_left;
  glyph.ink_right = slot->bitmap_left + static_cast<int32_t>(slot->bitmap.width);
  glyph.runs = RunsOf(*slot);
  return glyph;
}

}  // namespace pelorus::host
