// Reading the files beside a dictionary (side_file.h): the forms table,
// searched by a folded word, and each record's Czech part as it is spelled.
// Small plain APIs for any front end: a dictionary without them, or with
// ones made for another dictionary, looks up as it always has.
#pragma once

#include "platform/file.h"
#include "platform/mapped_file.h"
#include "dictionary/english_file.h"
#include "dictionary/czech_index.h"
#include "dictionary/record.h"
#include "dictionary/search.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Where a headword's records start in its dictionary: the place of the
// first (counted from 0) and the byte its line starts at.
struct RecordsAt {
    std::int32_t place = -1;
    long long offset = -1;
};

struct FormOfHeadword {
    std::string_view form;      // the form as spelled, lowered (UTF-8)
    std::string_view headword;  // the headword as spelled (UTF-8)
    RecordsAt at;
};

class FormsFile {
public:
    explicit FormsFile(MappedFile file, std::size_t body_start);

    // Every headword folded is a form of, in the file's order, found by a
    // binary search of the file's lines: none when it is no form.
    std::vector<FormOfHeadword> forms_of(std::string_view folded) const;

private:
    MappedFile file_;
    std::string_view body_;
};

class AccentsFile {
public:
    explicit AccentsFile(MappedFile file, std::size_t body_start);

    // The Czech part of the record at place (counted from 0 in file order)
    // as spelled, always printable UTF-8; empty when the record shows it as
    // it is, or the file does not know that record or holds no such text
    // for it.
    std::string_view spelled(std::int32_t place) const;

private:
    std::string_view text_of(std::uint32_t place) const;
    std::uint32_t offset(std::uint32_t place) const;
    bool group_printable(std::uint32_t group) const;

    MappedFile file_;
    std::string_view body_;
    std::uint32_t records_ = 0;
    // The text is checked once for each group of 256 records, the first time
    // one of them is asked for, not at every hit: 0 not yet, 1 printable,
    // 2 not (each record of it is checked alone).
    mutable std::vector<unsigned char> group_checked_;
};

// A headword a word is a form of, and the search word that finds it (the
// headword as the keyboard folds and lowers it).
struct HeadwordOfForm {
    std::string_view headword;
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
std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, std::string_view folded,
                                              std::string_view typed = {});

// Whether the record at place, found by a headword's search word, is that
// headword's own: with the accents known, být's records and not byt's,
// which share their folded Czech part; without them, every record is.
bool record_of_headword(const AccentsFile* accents, const char* record, std::int32_t place,
                        std::string_view headword);

struct SideFiles {
    std::optional<FormsFile> forms;
    std::optional<AccentsFile> accents;
    std::optional<EnglishFile> english;
    std::optional<CzechIndex> index;
};

// The side files of the dictionary `dictionary` as files opens it. They are
// taken from the folder the dictionary opens from, when made for a file of
// its size. A dictionary in the first folder with none there beside it
// takes the fallback folder's only when they were made for the very same
// bytes (the shipped dictionary in data/ and its copy in the data folder).
SideFiles open_side_files(const Files& files, const char* dictionary);

}  // namespace vt
