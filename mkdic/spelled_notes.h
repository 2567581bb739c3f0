// The notes of an English part that the folding changed, kept as the
// source spells them, and the pieces of a record's English part they spell
// (dictionary/side_file_format.h, SpelledPiece) for the English file.
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/entry.h"
#include "mkdic/pc_text.h"

#include <string_view>
#include <vector>

namespace vt::mkdic {

// The texts of part's round brackets (the innermost, as a pointer's) whose
// spelling the folding changed, pointers left out: their headwords are
// named by the dictionary's own spelling. "(pf.; impf. zavádět)" gives
// "pf.; impf. zavadet" spelled "pf.; impf. zavádět".
std::vector<SpelledNote> bracket_notes(const SpelledPart& part);

// The note of a whole text (a FreeDict note) when the folding changed it.
std::vector<SpelledNote> whole_note(const SpelledPart& part);

// Adds to notes each of more that it does not hold.
void add_notes(std::vector<SpelledNote>& notes, const std::vector<SpelledNote>& more);

// The pieces of english, a record's English part, that notes spell, word
// by word: inside its round brackets, one that a cut leaves open too, and
// at the start of a record that goes on from the one before ("..."). A word that
// the notes spell two ways is left as the record shows it.
std::vector<SpelledPiece> note_pieces(std::string_view english, const std::vector<SpelledNote>& notes);

}  // namespace vt::mkdic
