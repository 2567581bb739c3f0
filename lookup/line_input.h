// Words from standard input, one a line. A line is handed over as soon as
// its line end has come, without waiting for more input, so that a program
// can hold a conversation through a pipe.
#pragma once

#include <string>

namespace vt::lookup {

class LineInput {
public:
    explicit LineInput(int fd) : fd_(fd) {}

    enum class Result { line, end, error };

    // The next line without its LF or CR LF. A last line without a line end
    // is a line too. error: reading failed, errno says why.
    Result next(std::string& line);

private:
    int fd_;
    std::string pending_;   // read and not yet handed over
    bool ended_ = false;
};

}  // namespace vt::lookup
