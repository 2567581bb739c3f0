// Reading the files beside a dictionary (side_file.h): the forms table,
// searched by a folded word, and each record's Czech part as it is spelled.
// Small plain APIs for any front end: a dictionary without them, or with
// ones made for another dictionary, looks up as it always has.
#pragma once

#include "console/file.h"
#include "dictionary/record.h"
#include "dictionary/read_at.h"
#include "dictionary/search.h"
#include "dictionary/side_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

using FormOfHeadword = FormEntry;

// The forms file, read by position: a file cut short under it leaves forms
// unfound, never a signal.
class FormsFile {
public:
    FormsFile(ReadAt file, std::size_t body_start);

    // Every headword folded is a form of, in the file's order, found by a
    // binary search of the file's lines, each probe reading a bounded window:
    // none when it is no form, or the lines the search meets are longer than
    // any the compiler writes.
    std::vector<FormOfHeadword> forms_of(std::string_view folded) const;

private:
    // The line that starts at body offset start, with its newline, read up
    // to the line limit; empty at the end of the body.
    std::string_view line_at(std::size_t start) const;
    // The first line start at or after at: the body's size when none.
    std::optional<std::size_t> line_start_from(std::size_t at) const;

    ReadAt file_;
    std::size_t body_start_;
    std::size_t body_size_;
    mutable std::string window_;
};

// The accents file: read whole at its first use, and checked then.
class AccentsFile {
public:
    AccentsFile(ReadAt file, std::size_t body_start);

    // The Czech part of the record at place (counted from 0 in file order)
    // as spelled; empty when the record shows it as it is, or the file does
    // not know that record.
    std::string_view spelled(std::int32_t place) const;

private:
    const AccentsTable& table() const;

    ReadAt file_;
    std::size_t body_start_;
    mutable std::optional<AccentsTable> table_;
};

// A headword a word is a form of, and the search word that finds it (the
// headword as the keyboard folds and lowers it).
struct HeadwordOfForm {
    std::string headword;
    std::string search;
    RecordsAt at;
};

// The headwords the search word `folded` is a form of, in the forms file's
// order, each once, leaving out the one whose entries the word finds itself.
// typed is the word as typed in UTF-8, empty when only its folded form is
// known: a word typed with accents keeps only the headwords of forms spelled
// just so (ženy: žena, not zen; dům: not duma, whose form is dum). A
// headword that is not UTF-8, or holds a control or a character no key
// types, is passed over.
// Of the headwords without a place (which the compiler always gives), only
// so many are kept: each costs a search of the whole dictionary.
inline constexpr int unplaced_headwords_limit = 8;
std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, std::string_view folded,
                                              std::string_view typed = {});

// Whether the record at place, found by a headword's search word, is that
// headword's own: with the accents known, být's records and not byt's,
// which share their folded Czech part; without them, every record is.
bool record_of_headword(const AccentsFile* accents, const char* record, std::int32_t place,
                        std::string_view headword);

// The records of a headword read from where the forms file says they start,
// instead of a search of the file: each record from there on whose Czech
// part is the headword's search word goes to hits, with its place, up to the
// first that is not. False, with nothing read, when the forms file gave no
// place or the dictionary cannot be opened or positioned: search instead.
bool read_headword_records(Files& files, const char* dictionary, Record& record, const HeadwordOfForm& of,
                           HitSink& hits);

struct SideFiles {
    std::optional<FormsFile> forms;
    std::optional<AccentsFile> accents;
};

// The side files of the dictionary `dictionary` as files opens it, each
// taken only when it names the identity that dictionary ends with. They are
// looked for in the folder the dictionary opens from; a dictionary in the
// first folder with none there beside it takes the fallback folder's (the
// shipped dictionary in data/ and its copy in the data folder). The
// dictionary is kept open in files for the rest of the run, so that every
// later look-up reads the very file its side files were made for, however
// the name is replaced meanwhile.
SideFiles open_side_files(Files& files, const char* dictionary);

}  // namespace vt
