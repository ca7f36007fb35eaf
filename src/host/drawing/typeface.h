// Installed fonts, and the shapes of their characters.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace pelorus::host {

struct TypefaceRequest {
  bool operator==(const TypefaceRequest&) const = default;

  std::u16string name;  // Empty for the default.
  int32_t height = 0;   // As in a LOGFONTW.
  bool bold = false;
  bool italic = false;
};

struct Glyph {
  // A stretch of ink, in pixels to the right of and below the glyph's place on the baseline.
  struct Run {
    int16_t y, left, right;
  };

  char32_t character = 0;
  int32_t advance = 0;
  int32_t ink_left = 0, ink_right = 0;  // The extent of the runs.
  std::vector<Run> runs;
};

// One face at one size, for any number of threads.
class Typeface {
 public:
  // The installed font nearest to the request; null if there is none at all. The last few are kept for the next call.
  static std::shared_ptr<Typeface> Find(const TypefaceRequest& request);

  // Takes over a face, and makes up for the weight or slant that it lacks.
  Typeface(FT_FaceRec_* face, const TypefaceRequest& request);
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface();

  // From the top of a line to its baseline, and to the top of the next.
  int32_t Ascent() const { return ascent_; }
  int32_t LineHeight() const { return line_height_; }

  // One glyph for each character. They last as long as the typeface.
  std::vector<const Glyph*> GlyphsOf(std::u16string_view text);

 private:
  Glyph Render(char32_t character) const;

  FT_FaceRec_* const face_;
  const bool embolden_, slant_;
  int32_t ascent_ = 0, line_height_ = 0;

  std::mutex mutex_;  // For the face and the glyphs.
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace pelorus::host
