// Inflates the bodies of chunks.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

#include "core/files/file.h"

namespace pelorus {

// One object serves any number of zlib streams in turn, and keeps its state and its buffer between them.
class vxInflateStream final : public vxObject {
 public:
  // No stream inflates to more than this many times its own size: a bound for what a file can claim.
  static constexpr int64_t kGreatestRatio = 1032;

  // The file must outlive the stream.
  explicit vxInflateStream(vxFile& file) : file_{file} {}
  ~vxInflateStream() override { End(); }

  // Whether the checksum behind the data is worked out. Only IsDamaged and HasEnded tell of it, and only once the last
  // byte has been delivered; a reader that takes whatever comes saves a pass over all of its bytes by skipping it.
  // The checksum's bytes are read either way, so a skipped one ends the stream even where it is wrong.
  enum class Checksum { kVerify, kSkip };

  // Reads a stream of `size` bytes from the file's position. The caller has checked that size against the file's.
  // A failure leaves the file's error, "Unknown file format" or "Out of memory".
  bool Init(int32_t size, Checksum checksum = Checksum::kVerify);

  // Inflates the next bytes and returns their number: fewer than asked for once the stream has ended or proved damaged.
  // That sets no error. One call for a whole picture is much faster than one for each row.
  size_t Inflate(std::span<uint8_t> output);

  // Whether zlib has found fault with the stream, be it only with the checksum behind the last byte delivered.
  bool IsDamaged() const { return result_ != Z_OK && result_ != Z_STREAM_END && result_ != Z_BUF_ERROR; }
  // Whether the checksum has been reached, and was right.
  bool HasEnded() const { return result_ == Z_STREAM_END; }

  // Frees the state and the buffer.
  void End();

 private:
  vxFile& file_;
  z_stream stream_{};
  int result_ = Z_STREAM_END;  // What zlib last said.
  std::vector<uint8_t> input_;
};

}  // namespace pelorus
