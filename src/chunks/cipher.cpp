#include "chunks/cipher.h"

#include <bit>
#include <cstring>
#include <string>

namespace pelorus {
namespace {

constexpr Error kNoKey{ErrorCode::kNotAvailable, "Password key not set!"};
constexpr Error kNullBuffer{ErrorCode::kInvalidArgument, "Invalid parameters"};

Ref<vxString> RotateLeft(const vxString* key, int bits) {
  if (!key) return nullptr;
  std::string rotated{key->View()};
  for (char& c : rotated) c = static_cast<char>(std::rotl(static_cast<uint8_t>(c), bits));
  return vxString::FromBytes(rotated);
}

// The bytes are combined in blocks of this size, which the compiler does in one or two instructions.
constexpr size_t kBlock = 16;

void XorBlock(uint8_t* bytes, const char* mask) {
  uint64_t words[kBlock / sizeof(uint64_t)], masks[kBlock / sizeof(uint64_t)];
  std::memcpy(words, bytes, kBlock);
  std::memcpy(masks, mask, kBlock);
  for (size_t i = 0; i < std::size(words); ++i) words[i] ^= masks[i];
  std::memcpy(bytes, words, kBlock);
}

}  // namespace

void vxXorCipher::Encrypt(uint32_t position, std::span<uint8_t> bytes) {
  ClearError();
  if (!key_ || key_->Length() == 0) return void(Fail(kNoKey));
  if (!bytes.data()) return void(Fail(kNullBuffer));

  const std::string_view key = key_->View();
  size_t phase = position % key.size();
  if (bytes.size() >= kBlock) {
    // The key over and over, so that a block's mask lies in one piece wherever in the key it begins.
    std::string masks;
    while (masks.size() < key.size() + kBlock) masks += key;
    const size_t step = kBlock % key.size();
    for (; bytes.size() >= kBlock; bytes = bytes.subspan(kBlock)) {
      XorBlock(bytes.data(), &masks[phase]);
      phase += step;
      if (phase >= key.size()) phase -= key.size();
    }
  }
  for (uint8_t& byte : bytes) {
    byte ^= static_cast<uint8_t>(key[phase]);
    if (++phase == key.size()) phase = 0;
  }
}

void vxRotXorCipher::SetKey(Ref<vxString> key) { key_ = RotateLeft(key.get(), 1); }

Ref<vxString> vxRotXorCipher::GetKey() const { return RotateLeft(key_.get(), -1); }

}  // namespace pelorus
