// A hunspell dictionary as it lies on disk: the affix file's prefix and
// suffix classes and the word list with each word's flags. Only what the
// expansion of forms needs is read: flags of one character, the affix
// classes, their conditions and continuation flags, FORBIDDENWORD.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

class HunspellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One character of a condition: any character, or one of a set, or none of it.
struct ConditionChar {
    bool any = false;
    bool negated = false;
    std::u32string set;

    bool matches(char32_t c) const
    {
        return any || (set.find(c) != std::u32string::npos) != negated;
    }
};

struct AffixRule {
    std::u32string strip;
    std::u32string add;
    std::u32string continuation;  // the flags the affixed word takes in turn
    std::vector<ConditionChar> condition;
};

struct AffixClass {
    bool prefix = false;
    bool cross_product = false;  // may stand with an affix of the other kind
    std::vector<AffixRule> rules;
};

struct AffixFile {
    std::map<char32_t, AffixClass> classes;
    char32_t forbidden = 0;  // the flag of a word that is no word; 0 for none
};

struct DicWord {
    std::u32string word;
    std::u32string flags;
};

struct HunspellDictionary {
    AffixFile affixes;
    std::vector<DicWord> words;
};

// Both take UTF-8 text and throw HunspellError naming the line at fault.
AffixFile parse_affix_file(std::string_view text);
std::vector<DicWord> parse_dic_file(std::string_view text);

inline constexpr const char* czech_hunspell_name = "cs_CZ";
inline constexpr const char* english_hunspell_name = "en_US";

// DIR/NAME.aff and DIR/NAME.dic (cs_CZ by default), in the character set
// the affix file's SET names (UTF-8 or ISO8859-2). Throws HunspellError
// when either cannot be read or does not fit the format.
HunspellDictionary read_hunspell(const std::string& dir, std::string_view name = czech_hunspell_name);

}  // namespace vt::mkdic
