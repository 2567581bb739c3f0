// A command line's switches as a table: each switch sets one bool of a
// program's options. Both front ends read their switches through it.
#pragma once

#include <cstddef>
#include <string_view>

namespace vt {

template <class Options>
struct Flag {
    char short_name;  // 0 for none
    std::string_view long_name;
    bool Options::*field;
};

template <class Options, std::size_t N>
const Flag<Options>* flag_named(const Flag<Options> (&flags)[N], std::string_view long_name)
{
    for (const Flag<Options>& f : flags)
        if (f.long_name == long_name)
            return &f;
    return nullptr;
}

template <class Options, std::size_t N>
const Flag<Options>* flag_for(const Flag<Options> (&flags)[N], char short_name)
{
    for (const Flag<Options>& f : flags)
        if (f.short_name != 0 && f.short_name == short_name)
            return &f;
    return nullptr;
}

}  // namespace vt
