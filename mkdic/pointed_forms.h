// The dictionary's own word on which headwords are forms of others: a sense
// whose note ends in "of" and a headword after the name of a form ("řeku:
// river (acc. of řeka)", "bav: talk (imperative of bavit se)", "obejdu: I
// will go round (form of obejít)"), or in "see" and a headword.
#pragma once

#include "mkdic/entry.h"
#include "mkdic/forms_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

// The search word a sense's note points to, lowered; nothing when it
// points nowhere.
std::optional<std::string> pointer_of(std::string_view sense);

// Each headword of lines with a sense that points to another, once for
// each search word it points to.
std::vector<PointedForm> pointed_forms(const std::vector<Line>& lines);

}  // namespace vt::mkdic
