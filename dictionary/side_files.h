// Reading the files beside a dictionary (side_file.h): the forms table,
// searched by a folded word, and each record's Czech part as it is spelled.
// Small plain APIs for any front end: a dictionary without them, or with
// ones made for another dictionary, looks up as it always has.
#pragma once

#include "console/file.h"
#include "console/mapped_file.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vt {

struct FormOfHeadword {
    std::string_view form;      // the form as spelled, lowered (UTF-8)
    std::string_view headword;  // the headword as spelled (UTF-8)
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
    // as spelled; empty when the record shows it as it is, or the file does
    // not know that record.
    std::string_view spelled(std::int32_t place) const;

private:
    MappedFile file_;
    std::string_view body_;
    std::uint32_t records_ = 0;
};

struct SideFiles {
    std::optional<FormsFile> forms;
    std::optional<AccentsFile> accents;
};

// The side files of the dictionary `dictionary` as files opens it. They are
// taken from the folder the dictionary opens from, when made for a file of
// its size. A dictionary in the first folder with none there beside it
// takes the fallback folder's only when they were made for the very same
// bytes (the shipped dictionary in data/ and its copy in the data folder).
SideFiles open_side_files(const Files& files, const char* dictionary);

}  // namespace vt
