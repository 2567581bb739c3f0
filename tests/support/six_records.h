// The small dictionary that the look-up, dialogue and end-to-end tests and
// the memcheck run share: abra: bush; mel: sand; melka: small stone;
// melo: stone; nara: river; oto: wheel. No byte of it is an abbreviation
// code.
#pragma once

#include <string_view>

namespace vt::test {

inline constexpr std::string_view six_records =
    "<abra>bush\n<mel>sand\n<melka>small stone\n<melo>stone\n<nara>river\n<oto>wheel\n";

}  // namespace vt::test
