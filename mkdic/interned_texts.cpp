/*
 * Gives equal texts one number through a hash table whose slots hold only numbers; the texts are
 * compared in the shared buffer. Adding grows the table before it looks for a slot, since growing
 * moves them all.
 */
#include "mkdic/interned_texts.h"

#include <functional>
#include <stdexcept>

namespace vt::mkdic {

// The slot that holds text, or the empty one where it would go.
std::size_t InternedTexts::slot_of(std::string_view text) const
{
    // Needs a table that is not empty, a power of two in size for the mask, and a free slot to end
    // the probe.
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(text) & mask;; slot = (slot + 1) & mask)
        if (slots_[slot] == none || (*this)[slots_[slot]] == text)
            return slot;
}

void InternedTexts::grow()
{
    std::vector<Id> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, none);
    for (Id id : old)
        if (id != none)
            slots_[slot_of((*this)[id])] = id;
}

InternedTexts::Id InternedTexts::add(std::string_view text)
{
    // Keeps the table at most half full: with 64 slots, the add after 32 texts doubles it to 128.
    if ((ends_.size() + 1) * 2 > slots_.size())
        grow();
    std::size_t slot = slot_of(text);
    if (slots_[slot] != none)
        return slots_[slot];
    // Checked before anything is appended, so a throw leaves the texts and numbers as they were.
    if (bytes_.size() + text.size() >= UINT32_MAX || ends_.size() + 1 >= none)
        throw std::length_error("more than 4 GiB of texts");
    bytes_ += text;
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    slots_[slot] = static_cast<Id>(ends_.size() - 1);
    return slots_[slot];
}

InternedTexts::Id InternedTexts::find(std::string_view text) const
{
    if (slots_.empty())
        return none;
    return slots_[slot_of(text)];
}

}  // namespace vt::mkdic
