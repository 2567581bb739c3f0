// Texts kept once each, one after the other in one buffer, each named by a
// number given in the order they came: a million small strings, each with
// its own allocation and hash node, would cost several times their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

class InternedTexts {
public:
    using Id = std::uint32_t;
    static constexpr Id none = UINT32_MAX;

    // The text's number, the next one when it is new. Throws
    // std::length_error past 4 GiB of text.
    Id add(std::string_view text);
    // The text's number, or none.
    Id find(std::string_view text) const;
    std::string_view operator[](Id id) const
    {
        std::uint32_t start = id == 0 ? 0 : ends_[id - 1];
        return std::string_view(bytes_).substr(start, ends_[id] - start);
    }
    std::size_t size() const { return ends_.size(); }

private:
    std::size_t slot_of(std::string_view text) const;
    void grow();

    std::string bytes_;
    std::vector<std::uint32_t> ends_;
    std::vector<Id> slots_;  // open addressing, at most half full
};

}  // namespace vt::mkdic
