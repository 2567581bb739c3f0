// Colours as the console's four colour operations take and give them: the
// numbers of the PC text palette, 0-7 and their bright forms 8-15. Held in
// 32 bits, since the console reports the background colour as a 32-bit
// value; the text colour is the same type, so the two never differ.
#pragma once

#include <cstdint>

namespace vt {

using Colour = std::int32_t;

namespace palette {
inline constexpr Colour black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
                        light_grey = 7, dark_grey = 8, light_blue = 9, light_green = 10,
                        light_cyan = 11, light_red = 12, light_magenta = 13, yellow = 14, white = 15;
}

// Every console starts in these, as the PC's did. A terminal shows them in
// its own default colours, so that putting them back leaves the user's.
inline constexpr Colour start_text_colour = palette::light_grey;
inline constexpr Colour start_background = palette::black;

}  // namespace vt
