// A dictionary's records ended as the compiler ends them, with the trailer
// that names their identity, for tests that pair it with side files.
#pragma once

#include "dictionary/side_file_format.h"

#include <string>
#include <string_view>

namespace vt::test {

inline DictionaryIdentity identity_of_records(std::string_view records)
{
    IdentityHash hash;
    hash.add(records);
    return hash.identity();
}

inline std::string with_set_trailer(std::string_view records)
{
    return std::string(records) + set_trailer(identity_of_records(records));
}

}  // namespace vt::test
