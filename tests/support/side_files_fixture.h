// Side files made for a small dictionary, and words to look up in them, for
// the tests of the side files' readers.
#pragma once

#include "platform/file.h"
#include "dictionary/forms_samples.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "dictionary/word.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt::test {

inline constexpr const char* side_files_dictionary = "d.dic";

// A forms file of these lines, cut into blocks of a few lines each so that
// a search meets the table of samples.
inline std::string forms_file_text(const DictionaryIdentity& identity, std::string_view lines,
                                   std::size_t block_size = 40)
{
    FormsSampler sampler(block_size);
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = std::min(lines.find('\n', at), lines.size() - 1) + 1;
        sampler.add(lines.substr(at, end - at));
        at = end;
    }
    return side_file_header(forms_kind, identity) + sampler.section() + std::string(lines);
}

// A dictionary and, beside it, side files made for it with these bodies.
inline SideFiles side_files_with(TempDir& dir, const std::string& forms_body, const std::string& accents_body)
{
    dir.write(side_files_dictionary, with_set_trailer("<a>b\n"));
    DictionaryIdentity identity = identity_of_records("<a>b\n");
    dir.write("d.frm", forms_file_text(identity, forms_body));
    dir.write("d.acc", side_file_header(accents_kind, identity) + accents_body);
    Files files(dir.fd());
    return open_side_files(files, side_files_dictionary);
}

// A word from the prompt, known only by its search word.
inline Word prompt_word(std::string_view folded)
{
    return Word::of_search_word(folded.data(), static_cast<std::int16_t>(folded.size()));
}

}  // namespace vt::test
