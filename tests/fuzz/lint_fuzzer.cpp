// A dictionary file of any bytes through the lint: its findings come in file
// order, each on a line of the file, and a file it finds no fault in reads
// in the program as exactly the records it counted, each with its ": ".
#include "tests/fuzz/fuzz_support.h"

#include "platform/file.h"
#include "dictionary/record.h"
#include "mkdic/lint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace vt;
using vt::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    folder.write("lint.dic", data, size);
    static Files files(folder.fd());

    File* file = files.fopen("lint.dic", "rb");
    require(file != nullptr, "the file opens");
    mkdic::LintResult lint = mkdic::check_dictionary(*file);
    files.fclose(file);

    long lines = static_cast<long>(std::count(data, data + size, '\n')) + 1;
    long previous = 1;
    long faults = 0;
    for (const mkdic::Finding& finding : lint.findings) {
        require(finding.line >= previous && finding.line <= lines, "findings in file order, on its lines");
        require(!finding.message.empty(), "a finding says what it found");
        previous = finding.line;
        faults += finding.warning ? 0 : 1;
    }
    require(faults == lint.faults, "every fault is a finding");
    require(lint.records >= 0 && lint.records <= lines, "records are counted by line");
    if (lint.faults > 0)
        return 0;

    file = files.fopen("lint.dic", "rt");
    require(file != nullptr, "the file opens as text");
    Record record = {};
    long read = 0;
    while (next_record(*file, record)) {
        ++read;
        require(std::strstr(record, ": ") != nullptr, "a record without faults shows its ': '");
    }
    files.fclose(file);
    require(read == lint.records, "a file without faults reads as the records the lint counted");
    return 0;
}
