// One sense that FreeDict gives a Czech headword, before it is shown.
#pragma once

#include <string>
#include <vector>

namespace vt::mkdic {

// In the PC character set. The same English word given several times keeps
// every part of speech and note, and its field labels only while every
// entry that gave it had one.
struct Sense {
    std::string english;
    std::vector<std::string> pos;     // parts of speech
    std::vector<std::string> fields;  // field labels
    std::vector<std::string> remarks; // notes from the Czech side
    long given = 1;                   // FreeDict entries that gave it
    long support = 0;                 // Czech words its English shares with the headword's other senses
    long translations = 1;            // Czech headwords FreeDict gives its English to
    bool family = false;              // the words formed from the headword share it (word_family.h)
};

}  // namespace vt::mkdic
