// The ciphers of map libraries. They are part of the file format, and keep out the curious only.
#pragma once

#include <cstdint>
#include <span>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

enum class EncryptionType : int32_t { kNone = 0, kXor = 1, kRotatedXor = 2 };

// Transforms bytes in place. What becomes of a byte depends only on the key and on the byte's position in the file.
class vxCipher : public vxObject {
 public:
  virtual void SetKey(Ref<vxString> key) { key_ = std::move(key); }
  virtual Ref<vxString> GetKey() const { return key_; }
  virtual void Encrypt(uint32_t position, std::span<uint8_t> bytes) = 0;
  virtual void Decrypt(uint32_t position, std::span<uint8_t> bytes) = 0;

 protected:
  Ref<vxString> key_;
};

class vxPlainCipher final : public vxCipher {
 public:
  void Encrypt(uint32_t /*position*/, std::span<uint8_t> /*bytes*/) override {}
  void Decrypt(uint32_t /*position*/, std::span<uint8_t> /*bytes*/) override {}
};

// Combines the byte at position P with character P mod L of a key of L characters.
class vxXorCipher : public vxCipher {
 public:
  void Encrypt(uint32_t position, std::span<uint8_t> bytes) override;
  void Decrypt(uint32_t position, std::span<uint8_t> bytes) override { Encrypt(position, bytes); }
};

// The same, with every character of the key rotated left by one bit.
class vxRotXorCipher final : public vxXorCipher {
 public:
  void SetKey(Ref<vxString> key) override;
  Ref<vxString> GetKey() const override;
};

}  // namespace pelorus
