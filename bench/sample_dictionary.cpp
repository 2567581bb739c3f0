/*
 * Builds the text of an artificial dictionary in memory from one seeded number sequence. Each
 * record gets a headword assembled from syllable pieces and an English part assembled from word
 * lists, the latter cut to the space the headword leaves. The records are then sorted, squeezed
 * with the abbreviation codes and joined group by group, each group repeated as asked. One
 * generator is passed by reference through the helpers, so adding, removing or reordering a single
 * draw changes what is generated after it.
 */
#include "bench/sample_dictionary.h"

#include "dictionary/record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::bench {

namespace {

// A fixed sequence (splitmix64), so every run and every machine gets the
// same file.
class Random {
public:
    // n must not be zero, since it is the divisor. The remainder favours small results very
    // slightly, which does not matter for ranges this small taken from 64 bits.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // The draw is 0 to 99, so 0 percent never succeeds and 100 always does; a number is used up
    // either way.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    // The length comes from the array's type, so a list can grow without another edit. Each slot
    // is equally likely: an item listed twice comes up twice as often.
    template <std::size_t N>
    std::string_view pick(const std::string_view (&items)[N]) { return items[below(N)]; }

private:
    std::uint64_t next()
    {
        // The sum and the products below are meant to wrap; unsigned arithmetic defines that.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The seed: another value gives other records, and timings taken before and after no longer
    // compare.
    std::uint64_t state_ = 20240601;
};

// How often Czech headwords begin with each letter, in tenths of a percent:
// p the largest group by far, as in the real dictionary.
struct Initial {
    char letter;
    // Only the share of the sum counts, and the sum here is 945, not 1000: p gets 140 of 945,
    // close to 15 percent.
    int weight;
};
constexpr Initial initials[] = {
    {'a', 20}, {'b', 35}, {'c', 30}, {'d', 50}, {'e', 10}, {'f', 15}, {'g', 10}, {'h', 30},
    {'i', 10}, {'j', 15}, {'k', 60}, {'l', 25}, {'m', 40}, {'n', 70}, {'o', 50}, {'p', 140},
    {'q', 1},  {'r', 40}, {'s', 90}, {'t', 40}, {'u', 30}, {'v', 70}, {'w', 1},  {'x', 1},
    {'y', 2},  {'z', 60},
};

constexpr std::string_view onsets[] = {"b", "c", "ch", "d", "h", "j", "k", "kr", "l", "m",
                                       "n", "p", "pl", "pr", "r", "s", "sk", "sl", "st", "sv",
                                       "t", "tr", "v", "vl", "z", "zn", "zv", "br", "dr", "hl"};
constexpr std::string_view vowels[] = {"a", "e", "i", "o", "u", "y", "a", "e", "o", "ou"};
// The repeated empty strings are weights: four slots of twelve leave the syllable open.
constexpr std::string_view codas[] = {"", "", "", "", "n", "k", "t", "l", "s", "v", "r", "st"};
constexpr std::string_view endings[] = {"ovat", "it", "at", "ost", "ka", "ek", "ni", "ny",
                                        "ice", "ec", "enka", "ar", "ak", "ina", "sky", "ne"};
// After a first consonant: a second one that Czech allows there, or none.
constexpr std::string_view clusters[] = {"", "", "", "r", "l", "", "", ""};

constexpr std::string_view nouns[] = {
    "house", "household", "houses", "home", "water", "river", "stone", "hill", "mountain",
    "road", "way", "street", "town", "city", "village", "field", "forest", "tree", "wood",
    "bush", "flower", "garden", "window", "door", "wall", "roof", "table", "chair", "bed",
    "bread", "milk", "meat", "apple", "fish", "bird", "dog", "cat", "horse", "cow", "sheep",
    "man", "woman", "child", "friend", "family", "father", "mother", "brother", "sister",
    "work", "job", "money", "time", "day", "night", "morning", "evening", "week", "year",
    "school", "teacher", "student", "book", "letter", "word", "language", "question",
    "answer", "idea", "thought", "story", "song", "music", "picture", "colour", "light",
    "fire", "heat", "cold", "wind", "rain", "snow", "sun", "moon", "star", "sky", "sea",
    "shore", "island", "bridge", "wheel", "car", "train", "ship", "station", "office",
    "shop", "market", "price", "cost", "power", "strength", "weakness", "state", "country",
    "people", "nation", "law", "court", "judge", "army", "soldier", "war", "peace", "church",
    "health", "illness", "doctor", "medicine", "heart", "head", "hand", "foot", "eye",
    "ear", "mouth", "tooth", "hair", "skin", "blood", "bone", "voice", "noise", "silence"};
constexpr std::string_view verbs[] = {
    "get", "go", "come", "see", "look", "watch", "hear", "listen", "say", "speak", "tell",
    "ask", "answer", "give", "take", "bring", "carry", "hold", "keep", "put", "set", "make",
    "build", "break", "cut", "open", "close", "shut", "begin", "start", "stop", "finish",
    "wait", "stay", "leave", "return", "turn", "move", "run", "walk", "jump", "fall",
    "rise", "sit", "stand", "lie", "sleep", "wake", "eat", "drink", "cook", "wash", "clean",
    "shave", "dress", "write", "read", "count", "learn", "teach", "think", "know", "believe",
    "hope", "fear", "love", "hate", "like", "want", "need", "help", "try", "win", "lose",
    "pay", "buy", "sell", "spend", "save", "send", "receive", "meet", "visit", "travel"};
constexpr std::string_view adjectives[] = {
    "small", "big", "large", "little", "old", "new", "young", "good", "bad", "long",
    "short", "high", "low", "wide", "narrow", "heavy", "light", "hard", "soft", "warm",
    "hot", "cold", "dry", "wet", "clean", "dirty", "full", "empty", "rich", "poor", "fast",
    "slow", "early", "late", "strong", "weak", "quiet", "loud", "dark", "bright", "white",
    "black", "red", "green", "blue", "first", "last", "whole", "own", "other"};
constexpr std::string_view remarks[] = {"(coll.)", "(inf.)", "(form.)", "(arch.)", "(pl.)",
                                        "(fig.)", "(tech.)", "(med.)", "(law)", "(mil.)"};

// At most 19 characters: a vowel, a two-letter coda, three syllables of four letters and a
// four-letter ending.
std::string czech_word(Random& random, char first)
{
    std::string word(1, first);
    // first must not be a null character, which strchr would find at the end of the string.
    bool vowel_first = std::strchr("aeiouy", first) != nullptr;
    if (vowel_first) {
        word += random.pick(codas);
    } else {
        word += random.pick(clusters);
        word += random.pick(vowels);
        word += random.pick(codas);
    }
    // Zero to two more syllables, or one to three after a vowel, whose opening above is shorter.
    for (std::size_t n = random.below(3) + (vowel_first ? 1 : 0); n > 0; --n) {
        word += random.pick(onsets);
        word += random.pick(vowels);
    }
    if (random.chance(60))
        word += random.pick(endings);
    return word;
}

char pick_initial(Random& random)
{
    int total = 0;
    for (const Initial& i : initials)
        total += i.weight;
    // A point from 0 to total - 1, which the loop below places in one letter's stretch. For 60: a
    // takes off 20, b takes off 35, and the 5 left is under c's 30, so the result is c.
    int at = static_cast<int>(random.below(static_cast<std::size_t>(total)));
    for (const Initial& i : initials) {
        if (at < i.weight)
            return i.letter;
        at -= i.weight;
    }
    // Not reached while the weights are positive, as the point is below their sum; it gives every
    // path a return value.
    return 'p';
}

std::string czech_part(Random& random)
{
    char first = pick_initial(random);
    std::string part = czech_word(random, first);
    // The second chance is drawn only when the first fails, so about 7 percent of headwords, 8 of
    // the remaining 90, get a second word.
    if (random.chance(10))
        part += " se";
    else if (random.chance(8))
        part.append(" ").append(czech_word(random, pick_initial(random)));
    return part;
}

std::string sense(Random& random)
{
    std::string text;
    // Two of the six values share the verb branch, so a third of the senses are verbs.
    switch (random.below(6)) {
    case 0:
    case 1:
        text = "to ";
        text += random.pick(verbs);
        if (random.chance(25)) {
            text += " the ";
            text += random.pick(nouns);
        }
        break;
    case 2:
        text = random.pick(adjectives);
        text += " ";
        text += random.pick(nouns);
        break;
    case 3:
        text = "the ";
        text += random.pick(nouns);
        break;
    case 4:
        text = random.pick(adjectives);
        break;
    default:
        text = random.pick(nouns);
        break;
    }
    if (random.chance(8)) {
        text += " ";
        text += random.pick(remarks);
    }
    return text;
}

// The result never exceeds room, counted in decoded characters.
std::string english_part(Random& random, std::size_t room)
{
    std::string text;
    if (random.chance(4))
        text.append("see ").append(random.pick(nouns));
    else
        text = sense(random);
    // Zero to three further senses.
    for (std::size_t n = random.below(3) + (random.chance(30) ? 1 : 0); n > 0; --n) {
        std::string more = "; ";
        more += sense(random);
        // A sense that does not fit is dropped whole and ends the part, though its draws are
        // already spent.
        if (text.size() + more.size() > room)
            break;
        text += more;
    }
    // Cuts only when the opening sense alone is too long, since the loop never passes room.
    return text.size() <= room ? text : text.substr(0, room);
}

// The decoded line written with the codes, longest expansion first at each
// place: the way a dictionary compiler would squeeze it.
std::string encode(std::string_view decoded)
{
    // Sorted once, on the first call. The stable sort keeps expansions of equal length in the
    // table's order.
    static const std::vector<Abbreviation> by_length = [] {
        std::vector<Abbreviation> codes(std::begin(abbreviations), std::end(abbreviations));
        std::stable_sort(codes.begin(), codes.end(), [](const Abbreviation& x, const Abbreviation& y) {
            return std::strlen(x.expansion) > std::strlen(y.expansion);
        });
        return codes;
    }();
    std::string line;
    for (std::size_t at = 0; at < decoded.size();) {
        std::string_view rest = decoded.substr(at);
        // The first match is the longest because of the sort. An expansion must not be empty: it
        // would match everywhere and move the position by nothing, so the loop would not end.
        auto code = std::find_if(by_length.begin(), by_length.end(),
                                 [&](const Abbreviation& a) { return rest.starts_with(a.expansion); });
        if (code != by_length.end()) {
            line += code->code;
            at += std::strlen(code->expansion);
        } else {
            line += decoded[at++];
        }
    }
    return line;
}

}  // namespace

std::string sample_dictionary(int repeat)
{
    // A new generator for each call, so the records do not depend on repeat or on earlier calls.
    Random random;
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(sample_records);
    for (std::size_t n = 0; n < sample_records; ++n) {
        // A headword has at most 39 characters, two words of 19 and a space. The unsigned
        // subtraction below relies on it being shorter than record_size - 4.
        std::string czech = czech_part(random);
        // "<", ">" and the newline; the display form keeps the same length.
        std::size_t room = record_size - 1 - 3 - czech.size();
        entries.emplace_back(std::move(czech), english_part(random, room));
    }
    // Sorting comes before encoding, so the order is that of the readable headwords; it also
    // brings equal first bytes together, which the grouping below needs.
    std::sort(entries.begin(), entries.end());

    // lines[n] belongs to entries[n], so groups found in the entries can be copied from the lines.
    std::vector<std::string> lines;
    for (const auto& [czech, english] : entries)
        lines.push_back(encode(std::string("<").append(czech).append(">").append(english)).append("\n"));

    std::string file;
    // Repeating each group, not the whole file, keeps first bytes in order: with repeat 2, records
    // a1 a2 b1 become a1 a2 a1 a2 b1 b1.
    for (std::size_t group = 0; group < entries.size();) {
        std::size_t end = group;
        while (end < entries.size() && entries[end].first[0] == entries[group].first[0])
            ++end;
        // A repeat of zero or less writes nothing, and the result is an empty string.
        for (int r = 0; r < repeat; ++r)
            for (std::size_t n = group; n < end; ++n)
                file += lines[n];
        group = end;
    }
    return file;
}

}  // namespace vt::bench
