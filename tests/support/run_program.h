// Runs a built program with given arguments (passed as they are, no shell),
// in a folder, with given bytes on its stdin, and collects what it wrote.
#pragma once

#include <string>
#include <vector>

namespace vt::test {

struct ProgramRun {
    int status = -1;   // the exit status, or -1 when a signal ended it
    int signal = 0;    // the signal that ended it, or 0
    std::string out;
    std::string err;
};

ProgramRun run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::string& folder, const std::string& input = "");

// A program on the other end of two pipes, for a conversation line by line.
class ProgramPipe {
public:
    ProgramPipe(const std::string& binary, const std::vector<std::string>& args,
                const std::string& folder);
    ~ProgramPipe();
    ProgramPipe(const ProgramPipe&) = delete;
    ProgramPipe& operator=(const ProgramPipe&) = delete;

    void send(const std::string& text);
    // The next line the program wrote, without its line end; empty when
    // none comes within the deadline or the output ended.
    std::string receive_line(int deadline_ms = 5000);
    // Closes its stdin and waits for it; its exit status.
    int finish();

private:
    int pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::string pending_;
};

}  // namespace vt::test
