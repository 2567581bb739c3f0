// Reading the files beside a dictionary (side_file.h): the forms table,
// searched by a folded word, and each record's Czech part as it is spelled.
// Small plain APIs for any front end: a dictionary without them, or with
// ones made for another dictionary, looks up as it always has.
#pragma once

#include "platform/file.h"
#include "dictionary/english_file.h"
#include "dictionary/czech_index.h"
#include "dictionary/record.h"
#include "dictionary/read_at.h"
#include "dictionary/search.h"
#include "dictionary/side_file.h"
#include "dictionary/word.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

using FormOfHeadword = FormEntry;

// Which file a descriptor is, as fstat tells it.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(int fd);

// The forms file, read by position: a file cut short under it leaves forms
// unfound, never a signal.
class FormsFile {
public:
    FormsFile(ReadAt file, std::size_t body_start);

    // Whether the file changed in place since it was opened.
    bool changed() const { return file_.changed(); }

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
    // Both: the first line start at or after at, and in line that line.
    std::optional<std::size_t> line_from(std::size_t at, std::string_view& line) const;
    // The search among the lines that start in [low, high), read at once;
    // nothing, with where it stopped in stopped, at a line too long for it.
    std::optional<std::vector<FormOfHeadword>> forms_among(std::size_t low, std::size_t high, std::string_view folded,
                                                           std::size_t& stopped) const;

    ReadAt file_;
    std::size_t body_start_;
    std::size_t body_size_;
    mutable std::string window_;
};

// The accents file, read a group of 256 records at a time (their offsets
// and their text, in two reads) when one of them is first asked for, and
// each group checked then for printable UTF-8 once, not at every hit.
class AccentsFile {
public:
    AccentsFile(ReadAt file, std::size_t body_start);

    // Whether the file changed in place since it was opened.
    bool changed() const { return file_.changed(); }

    // The Czech part of the record at place (counted from 0 in file order)
    // as spelled, always printable UTF-8; empty when the record shows it as
    // it is, or the file does not know that record or holds no such text
    // for it.
    std::string_view spelled(std::int32_t place) const;

private:
    struct Group {
        bool read = false;
        bool printable = false;   // all its text; else each record is checked alone
        std::string offsets;      // one more than its records, as the file holds them
        std::string text;
    };
    const Group& group(std::uint32_t number) const;
    void read_group(std::uint32_t number) const;
    void read_ahead(std::uint32_t number) const;
    std::size_t text_start() const;

    ReadAt file_;
    std::size_t body_start_;
    std::uint32_t records_ = 0;
    mutable std::vector<Group> groups_;
};

// A headword a word is a form of, and the search word that finds it (the
// headword as the keyboard folds and lowers it).
struct HeadwordOfForm {
    std::string headword;
    std::string search;
    RecordsAt at;
    bool negated = false;  // the word is a negated form of it (nemá of mít)
};

// The headwords word's search word is a form of, in the forms file's order,
// each once, leaving out the one whose entries the word finds itself. A
// word typed with accents (its UTF-8 known) keeps only the headwords of
// forms spelled just so (ženy: žena, not zen; dům: not duma, whose form is
// dum); one from the prompt, known only folded, keeps them all. A
// headword that is not UTF-8, or holds a control or a character no key
// types, is passed over.
// Of the headwords without a place (which the compiler always gives), only
// so many are kept: each costs a search of the whole dictionary.
inline constexpr int unplaced_headwords_limit = 8;
std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, const Word& word);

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
    bool with_forms = true;  // false: the forms file is not opened
    // The dictionary file they were paired with, and its identity: none
    // when it has no trailer, and then no side file is taken.
    std::optional<DictionaryIdentity> identity;
    FileStamp dictionary;
};

// The side files of the dictionary `dictionary` as files opens it now, each
// taken only when it names the identity that dictionary ends with. They are
// looked for in the folder the dictionary opens from; a dictionary in the
// first folder with none there beside it takes the fallback folder's (the
// shipped dictionary in data/ and its copy in the data folder).
SideFiles open_side_files(const Files& files, const char* dictionary, bool with_forms = true);

// Keeps side the side files of the dictionary file open as fd, which a
// look-up has just opened by the name `dictionary`: as they are when it is
// the file they were paired with (an fstat tells) or one with its identity;
// else those beside it now that name its identity, or none. So a look-up
// never reads one dictionary with another's side files, and a long run
// takes a rebuilt dictionary's at its next word.
void follow_dictionary(SideFiles& side, const Files& files, const char* dictionary, int fd);

}  // namespace vt
