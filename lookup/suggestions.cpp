#include "lookup/suggestions.h"

#include "platform/charset.h"
#include "dictionary/headwords.h"
#include "dictionary/record.h"
#include "dictionary/search_word.h"
#include "lookup/edit_distance.h"
#include "lookup/output_format.h"

#include <algorithm>

namespace vt::lookup {

namespace {

struct Candidate {
    std::string shown;   // as the hit lines show it, UTF-8
    int distance;
    bool swap;   // the word with two neighbouring letters swapped: the likeliest slip
    int senses;
    std::int32_t place;  // of its first record: file order
};

// b is a with two neighbouring letters swapped.
bool one_swap(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

class NearHeadwords final : public HeadwordSink {
public:
    NearHeadwords(std::string_view word, const AccentsFile* accents)
        : word_(word), reach_(suggestion_reach(word.size())), accents_(accents), fold_(search_bytes())
    {
        for (char c : word)
            in_word_[static_cast<unsigned char>(c)] = true;
    }

    std::size_t longest() const override { return word_.size() + static_cast<std::size_t>(reach_); }

    void headword(const HeadwordLine& line) override
    {
        std::string_view headword = line.headword();
        auto reach = static_cast<std::size_t>(reach_);
        if (headword.size() + reach < word_.size() || headword.size() > word_.size() + reach)
            return;
        // Each letter that the word does not hold at all takes an edit of
        // its own, so a headword with more of them than the reach is out
        // before any table is worked out.
        int strangers = 0;
        for (std::size_t i = 0; i < headword.size(); ++i) {
            char c = fold_.of[static_cast<unsigned char>(headword[i])];
            folded_[i] = c;
            if (!in_word_[static_cast<unsigned char>(c)] && ++strangers > reach_)
                return;
        }
        int distance = bounded_edit_distance(word_, std::string_view(folded_, headword.size()), reach_);
        if (distance > reach_)
            return;
        std::string shown = spelled(headword, line.place());
        // Records of one headword usually stand together, so the last
        // candidate is looked at first.
        auto same = std::find_if(found_.rbegin(), found_.rend(),
                                 [&](const Candidate& c) { return c.shown == shown; });
        if (same != found_.rend()) {
            same->senses += line.senses();
            return;
        }
        found_.push_back({std::move(shown), distance,
                          one_swap(word_, std::string_view(folded_, headword.size())), line.senses(),
                          line.place()});
    }

    std::vector<std::string> best()
    {
        std::sort(found_.begin(), found_.end(), [](const Candidate& a, const Candidate& b) {
            if (a.distance != b.distance)
                return a.distance < b.distance;
            if (a.swap != b.swap)
                return a.swap;
            if (a.senses != b.senses)
                return a.senses > b.senses;
            return a.place < b.place;
        });
        std::vector<std::string> names;
        for (std::size_t i = 0; i < found_.size() && i < most_suggestions; ++i)
            names.push_back(std::move(found_[i].shown));
        return names;
    }

private:
    // The headword as the record's hit line shows it: as spelled where the
    // accents file knows it (být and byt apart), else its own bytes.
    std::string spelled(std::string_view headword, std::int32_t place) const
    {
        std::string_view as_spelled = accents_ != nullptr ? accents_->spelled(place) : std::string_view();
        if (!as_spelled.empty())
            return std::string(as_spelled);
        std::string utf8;
        append_pc_text(utf8, headword);
        return utf8;
    }

    std::string_view word_;
    int reach_;
    const AccentsFile* accents_;
    const SearchBytes& fold_;
    bool in_word_[256] = {};
    char folded_[record_size];
    std::vector<Candidate> found_;
};

}  // namespace

int suggestion_reach(std::size_t length)
{
    return length <= 4 ? 1 : 2;
}

std::vector<std::string> suggest_headwords(File& file, std::string_view word, const AccentsFile* accents)
{
    NearHeadwords near(word, accents);
    scan_headwords(file, near);
    return near.best();
}

std::vector<std::string> suggest_headwords(const CzechIndex& index, std::string_view word, const AccentsFile* accents)
{
    NearHeadwords near(word, accents);
    auto reach = static_cast<std::size_t>(suggestion_reach(word.size()));
    index.headwords(word.size() > reach ? word.size() - reach : 0, near.longest(), near);
    return near.best();
}

}  // namespace vt::lookup
