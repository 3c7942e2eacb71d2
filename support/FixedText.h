#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace sedrin {

// Text of at most `Limit` bytes held in place, so that what holds it copies without the heap: a
// setting's control, label, scenario or animation. Longer text is cut; the loader lets none
// through.
template <std::size_t Limit>
class FixedText {
  public:
    static constexpr std::size_t lengthLimit = Limit;

    constexpr FixedText() = default;
    // From a literal, a string or a string_view.
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    constexpr FixedText(const Text& text) {
        const std::string_view view(text);
        std::copy_n(view.begin(), std::min(view.size(), Limit), text_.begin());
    }

    // `first` followed by `second`, cut as any text is.
    static constexpr FixedText joined(std::string_view first, std::string_view second) {
        FixedText text(first);
        const std::size_t at = std::min(first.size(), Limit);
        std::copy_n(second.begin(), std::min(second.size(), Limit - at), text.text_.begin() + at);
        return text;
    }

    const char* c_str() const { return text_.data(); }
    std::string_view view() const { return text_.data(); }
    bool empty() const { return text_[0] == '\0'; }

    friend bool operator==(const FixedText&, const FixedText&) = default;
    // Compared with a literal or a string as text, without building a FixedText of it.
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const FixedText& fixed, const Text& text) {
        return fixed.view() == std::string_view(text);
    }

  private:
    std::array<char, Limit + 1> text_{};
};

}  // namespace sedrin
