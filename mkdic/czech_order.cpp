#include "mkdic/czech_order.h"

#include <algorithm>
#include <array>

namespace vt::mkdic {

namespace {

// Weights 1 and up: the blank, other ASCII signs, digits, the letters with
// "ch" between h and i, then bytes 0x80-0xFF. Upper case weighs as lower.
constexpr unsigned char ch_weight = 'h' - 'a' + 1;

struct Weights {
    std::array<unsigned char, 256> of{};
    unsigned char ch = 0;
};

constexpr Weights make_weights()
{
    Weights w;
    unsigned char next = 1;
    w.of[' '] = next++;
    for (std::size_t b = 0x01; b < 0x80; ++b) {
        bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        bool digit = b >= '0' && b <= '9';
        if (b != ' ' && !letter && !digit)
            w.of[b] = next++;
    }
    for (std::size_t b = '0'; b <= '9'; ++b)
        w.of[b] = next++;
    for (std::size_t b = 'a'; b <= 'z'; ++b) {
        if (b - 'a' == ch_weight)
            w.ch = next++;
        w.of[b] = next;
        w.of[b - 'a' + 'A'] = next++;
    }
    for (std::size_t b = 0x80; b < 0x100; ++b)
        w.of[b] = next++;
    return w;
}

constexpr Weights weights = make_weights();

}  // namespace

std::string czech_sort_key(std::string_view czech)
{
    std::string key;
    if (czech.empty())
        return key;
    // Signed order of the first byte as unsigned order of the key's first.
    key += static_cast<char>(static_cast<unsigned char>(czech[0]) ^ 0x80);
    for (std::size_t i = 0; i < czech.size(); ++i) {
        bool ch = (czech[i] == 'c' || czech[i] == 'C') && i + 1 < czech.size() &&
                  (czech[i + 1] == 'h' || czech[i + 1] == 'H');
        if (ch) {
            key += static_cast<char>(weights.ch);
            ++i;
        } else {
            key += static_cast<char>(weights.of[static_cast<unsigned char>(czech[i])]);
        }
    }
    // Equal under the weights: the bytes themselves decide.
    key += '\0';
    key += czech;
    return key;
}

namespace {

// Puts items[from(at)] at each place at, along each cycle of the order
// rather than into a second vector, which would double the peak.
template <typename T, typename From>
void put_in_order(std::vector<T>& items, From from)
{
    std::vector<bool> placed(items.size());
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (placed[start])
            continue;
        T held = std::move(items[start]);
        std::size_t at = start;
        for (std::size_t next = from(at); next != start; next = from(at)) {
            items[at] = std::move(items[next]);
            placed[at] = true;
            at = next;
        }
        items[at] = std::move(held);
        placed[at] = true;
    }
}

}  // namespace

void sort_for_file(std::vector<Line>& lines)
{
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        order.emplace_back(czech_sort_key(lines[i].czech), i);
    std::sort(order.begin(), order.end());
    put_in_order(lines, [&](std::size_t at) { return order[at].second; });
}

void order_shared_headwords(std::vector<Entry>& entries)
{
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Only the order between entries of one Czech part matters: the file sort
    // does the rest and keeps this order between them.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].given > entries[b].given;
    });
    put_in_order(entries, [&](std::size_t at) { return order[at]; });
}

}  // namespace vt::mkdic
