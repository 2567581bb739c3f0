#include "dictionary/accents_file.h"

#include "platform/charset.h"
#include "dictionary/side_file_format.h"

#include <algorithm>

namespace vt {

namespace {

constexpr std::uint32_t accents_group = 256;

}  // namespace

AccentsFile::AccentsFile(ReadAt file, std::size_t body_start) : file_(std::move(file)), body_start_(body_start)
{
    std::string count;
    file_.read(body_start_, 4, count);
    if (count.size() != 4)
        return;
    std::uint32_t records = u32_at(count, 0);
    // The count and one offset more than it must fit before the text.
    std::size_t size = file_.size() - body_start_;
    if ((size - 4) / 4 >= std::size_t{records} + 1)
        records_ = records;
    groups_.resize(records_ / accents_group + 1);
}

const AccentsFile::Group& AccentsFile::group(std::uint32_t number) const
{
    Group& g = groups_[number];
    if (g.read)
        return g;
    // Every record in file order, as '*' asks for them, takes the groups
    // one after the other: after two such, those that follow come in the
    // same two reads. A single word's records seldom span three groups.
    if (number > 1 && groups_[number - 1].read && groups_[number - 2].read)
        read_ahead(number);
    if (!g.read)
        read_group(number);
    return g;
}

void AccentsFile::will_need(std::int32_t place) const
{
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return;
    std::uint32_t number = static_cast<std::uint32_t>(place) / accents_group;
    if (groups_[number].read)
        return;
    std::uint32_t first = number * accents_group;
    std::uint32_t count = std::min(accents_group, records_ - first);
    file_.will_need(body_start_ + 4 + std::size_t{first} * 4, (std::size_t{count} + 1) * 4);
}

void AccentsFile::read_group(std::uint32_t number) const
{
    Group& g = groups_[number];
    g.read = true;
    std::uint32_t first = number * accents_group;
    std::uint32_t count = std::min(accents_group, records_ - first);
    file_.read(body_start_ + 4 + std::size_t{first} * 4, (std::size_t{count} + 1) * 4, g.offsets);
    if (g.offsets.size() != (std::size_t{count} + 1) * 4) {
        g.offsets.clear();
        return;
    }
    std::uint32_t from = u32_at(g.offsets, 0);
    std::uint32_t to = u32_at(g.offsets, std::size_t{count} * 4);
    if (from > to || text_start() + to > file_.size()) {
        g.offsets.clear();
        return;
    }
    file_.read(text_start() + from, to - from, g.text);
    if (g.text.size() != to - from) {
        g.offsets.clear();
        return;
    }
    // A group's records' texts stand one after the other, so its text is
    // printable UTF-8 when each of theirs is.
    g.printable = printable_utf8(g.text);
}

// Each group from number on, up to groups_ahead, whose text lies within
// the run's, is taken from the run's bytes; a group that would need more
// is left, with those after it, to read_group.
void AccentsFile::read_ahead(std::uint32_t number) const
{
    constexpr std::uint32_t groups_ahead = 16;
    std::uint32_t first = number * accents_group;
    if (first >= records_)
        return;
    std::uint32_t end = std::min(records_ - first, groups_ahead * accents_group) + first;
    std::string offsets;
    file_.read(body_start_ + 4 + std::size_t{first} * 4, (std::size_t{end - first} + 1) * 4, offsets);
    if (offsets.size() != (std::size_t{end - first} + 1) * 4)
        return;
    std::uint32_t from = u32_at(offsets, 0);
    std::uint32_t to = u32_at(offsets, std::size_t{end - first} * 4);
    if (from > to || text_start() + to > file_.size())
        return;
    std::string text;
    file_.read(text_start() + from, to - from, text);
    if (text.size() != to - from)
        return;
    for (std::uint32_t at = first; at < end && !groups_[at / accents_group].read; at += accents_group) {
        std::uint32_t count = std::min(accents_group, records_ - at);
        std::string_view own = std::string_view(offsets).substr(std::size_t{at - first} * 4, (std::size_t{count} + 1) * 4);
        std::uint32_t own_from = u32_at(own, 0);
        std::uint32_t own_to = u32_at(own, std::size_t{count} * 4);
        if (own_from < from || own_from > own_to || own_to > to)
            return;
        Group& g = groups_[at / accents_group];
        g.read = true;
        g.offsets.assign(own);
        g.text.assign(text, own_from - from, own_to - own_from);
        g.printable = printable_utf8(g.text);
    }
}

std::size_t AccentsFile::text_start() const
{
    return body_start_ + 4 + (std::size_t{records_} + 1) * 4;
}

std::string_view AccentsFile::spelled(std::int32_t place) const
{
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return {};
    auto at = static_cast<std::uint32_t>(place);
    const Group& g = group(at / accents_group);
    if (g.offsets.empty())
        return {};
    std::size_t index = (at % accents_group) * 4;
    std::uint32_t base = u32_at(g.offsets, 0);
    std::uint32_t from = u32_at(g.offsets, index);
    std::uint32_t to = u32_at(g.offsets, index + 4);
    if (from < base || from > to || to - base > g.text.size())
        return {};
    std::string_view text = std::string_view(g.text).substr(from - base, to - from);
    if (g.printable || printable_utf8(text))
        return text;
    return {};
}

}  // namespace vt
