// What the fuzz targets share: a console that keeps every piece written and
// hands out queued keys, a scratch folder for the files a target writes,
// and the checks whose failure is a finding.
#pragma once

#include "console/console.h"
#include "tests/support/discard_console.h"
#include "tests/support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vt::fuzz {

// Ends the run with a message when ok is false; libFuzzer keeps the input.
void require(bool ok, const char* what);

class PieceConsole : public test::DiscardConsole {
public:
    void queue_key(int key) { keys_.push_back(key); }
    const std::vector<std::string>& pieces() const { return pieces_; }
    std::string output() const;
    int keys_read() const { return keys_read_; }

    void _clearscreen(int) override { ++clears_; }
    int clears() const { return clears_; }

protected:
    // One printf writes one piece.
    void write(const char* bytes, std::size_t count) override { pieces_.emplace_back(bytes, count); }
    KeyRead read_key() override;

private:
    std::vector<std::string> pieces_;
    std::deque<int> keys_;
    int keys_read_ = 0;
    int clears_ = 0;
};

// A folder made once per process, in memory where the system has a tmpfs,
// and removed when the process ends.
class ScratchFolder {
public:
    static ScratchFolder& get();
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    void write(const char* name, const unsigned char* bytes, std::size_t size) const;

private:
    ScratchFolder();
    test::TempDir dir_;
    std::string path_;
    int fd_ = -1;
};

// Whether bytes, shown on a terminal as the program shows them, could act
// there as anything but text and the few plain controls (CR, LF, BS, TAB,
// BEL): an escape sequence, another C0 or a C1 control, or broken UTF-8.
// A look-up fuzzer's input: one layout byte, the search word up to the first
// line feed (at most 89 bytes and up to a zero byte, as the prompt keeps),
// then the dictionary file.
struct LookUpInput {
    uint8_t layout = 0;
    std::string word;
    const uint8_t* file = nullptr;
    std::size_t file_size = 0;
};
// False for an input too short to hold the layout byte.
bool split_look_up_input(const uint8_t* data, std::size_t size, LookUpInput& input);

bool drives_terminal(std::string_view bytes);

}  // namespace vt::fuzz
