#pragma once

#include <cstdint>
#include <string_view>

namespace sedrin {

// A 64-bit hash of a file's bytes (FNV-1a), fed in pieces as the file is read: two contents that
// hash alike are taken for the same. The plug-in keeps the hash of each player's file it loaded,
// to tell an edit that kept the file's size and write time from no edit at all.
class ContentHash {
  public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= prime;
        }
    }
    std::uint64_t value() const { return value_; }

  private:
    static constexpr std::uint64_t offsetBasis = 0xCBF29CE484222325;
    static constexpr std::uint64_t prime = 0x100000001B3;
    std::uint64_t value_ = offsetBasis;
};

}  // namespace sedrin
