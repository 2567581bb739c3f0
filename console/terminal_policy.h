// How the terminal console meets a terminal, in one place: the colours it
// sends for the palette, how long it waits for the rest of a key's
// sequence, the size it takes when a terminal tells none, and how long
// output may wait to be written.
#pragma once

#include "console/colour.h"

#include <cstdint>

namespace vt::policy {

// The SGR text colour for each palette colour, the bright ones in the
// 90s; ANSI has blue and red, and cyan and brown, the other way round from
// the PC. A background's number is sgr_background_offset more.
inline constexpr int sgr_text_colour[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                            90, 94, 92, 96, 91, 95, 93, 97};
inline constexpr int sgr_background_offset = 10;
// The terminal's own default colours, sent for the start colours.
inline constexpr int sgr_default_text = 39;
inline constexpr int sgr_default_background = 49;

// After an Esc, the wait for the rest of a sequence: long enough for its
// bytes to arrive over a slow link, short enough that Esc alone still feels
// immediate.
inline constexpr int escape_wait_ms = 50;

// The PC screen's size, for a terminal that tells none.
inline constexpr int fallback_columns = 80;
inline constexpr int fallback_rows = 25;

// Output waits at most about this long (the coarse clock's tick on top)
// while more comes, so that a long look-up on a slow terminal still shows
// its lines as they come.
inline constexpr std::int64_t flush_interval_ns = 4'000'000;

}  // namespace vt::policy
