#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sedrin {

// A 64-bit hash of a file's bytes, fed in pieces as the file is read: two contents that hash alike
// are taken for the same. The plug-in keeps the hash of each player's file it loaded, to tell an
// edit that kept the file's size and write time from no edit at all.
//
// It takes the bytes eight at a time (a rotate, an exclusive or and a multiply by an odd number
// each), so hashing costs little beside reading; each step is one-to-one in the state and in the
// word, so two files that differ in a single word never hash alike. Where the pieces end does not
// matter.
class ContentHash {
    static_assert(std::endian::native == std::endian::little, "words are read little-endian");

  public:
    void add(std::string_view bytes) {
        length_ += bytes.size();
        while (!bytes.empty() && pendingBytes_ != 0) {
            takeByte(bytes.front());
            bytes.remove_prefix(1);
        }
        while (bytes.size() >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data(), sizeof word);
            value_ = mixed(value_, word);
            bytes.remove_prefix(sizeof word);
        }
        for (const char byte : bytes)
            takeByte(byte);
    }

    std::uint64_t value() const {
        const std::uint64_t withRest = pendingBytes_ != 0 ? mixed(value_, pending_) : value_;
        return mixed(withRest, length_);
    }

  private:
    static constexpr std::uint64_t start = 0xCBF29CE484222325;
    static constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15;  // odd

    static std::uint64_t mixed(std::uint64_t value, std::uint64_t word) {
        return (std::rotl(value, 5) ^ word) * multiplier;
    }

    // Bytes fill a word from its low end, as a little-endian load of eight of them would.
    void takeByte(char byte) {
        pending_ |= std::uint64_t{static_cast<unsigned char>(byte)} << (8 * pendingBytes_);
        if (++pendingBytes_ < sizeof pending_) return;
        value_ = mixed(value_, pending_);
        pending_ = 0;
        pendingBytes_ = 0;
    }

    std::uint64_t value_ = start;
    std::uint64_t length_ = 0;
    std::uint64_t pending_ = 0;  // the bytes of a word not yet whole
    unsigned pendingBytes_ = 0;
};

}  // namespace sedrin
