/*
 * Backs the fuzz targets with a scripted console, one scratch folder per process, an input
 * splitter and a check of terminal output. Targets write their files through the folder's
 * descriptor, run the code under test, and report a broken invariant through require, which ends
 * the process. The folder's path is also kept in a file-level string, because the exit and death
 * callbacks take no arguments.
 */
#include "tests/fuzz/fuzz_support.h"

#include "console/terminal_output.h"

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vt::fuzz {


std::string PieceConsole::output() const
{
    std::string all;
    for (const std::string& piece : pieces_)
        all += piece;
    return all;
}

KeyRead PieceConsole::read_key()
{
    // Counted before the queue is looked at, so a read past the last queued key shows in
    // keys_read() too.
    ++keys_read_;
    if (keys_.empty())
        return KeyRead::Event::end_of_input;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

namespace {

std::filesystem::path scratch_parent()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::string made_path;

void remove_scratch()
{
    // Errors are dropped, as this may run twice in one process or find the folder already gone.
    std::error_code ignored;
    std::filesystem::remove_all(made_path, ignored);
}

}  // namespace

void require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    // abort() runs neither destructors nor atexit handlers, so the folder has to go first.
    remove_scratch();
    std::abort();
}

ScratchFolder& ScratchFolder::get()
{
    static ScratchFolder folder;
    return folder;
}

ScratchFolder::ScratchFolder() : dir_(scratch_parent()), path_(dir_.path()), fd_(dir_.fd())
{
    made_path = path_;
    // Gone at the end of the run, and also when a finding ends it, where
    // no destructor runs.
    std::atexit(remove_scratch);
    __sanitizer_set_death_callback(remove_scratch);
    require(fd_ >= 0, "opening the scratch folder");
}

void ScratchFolder::write(const char* name, const unsigned char* bytes, std::size_t size) const
{
    // O_TRUNC keeps the tail of a longer earlier input out of this one.
    int fd = ::openat(fd_, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(fd >= 0, "creating a file in the scratch folder");
    while (size > 0) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        ssize_t written = ::write(fd, bytes, size);
        require(written > 0, "writing a file in the scratch folder");
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

namespace {

bool plain_control(char32_t c)
{
    return c == '\r' || c == '\n' || c == '\b' || c == '\t' || c == '\a';
}

// Decodes one UTF-8 character from the front of text; false when broken.
bool take_utf8(std::string_view& text, char32_t& c)
{
    auto lead = static_cast<unsigned char>(text[0]);
    // C0 and C1 could only start overlong forms, and F5 upwards lies beyond U+10FFFF; these and
    // stray continuation bytes give length 0.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size())
        return false;
    // The mask keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, then 3 << 6 | 29 gives
    // E9.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return false;
        c = c << 6 | (next & 0x3F);
    }
    text.remove_prefix(length);
    return true;
}

}  // namespace

bool drives_terminal(std::string_view bytes)
{
    std::string shown;
    char out[1024];
    while (!bytes.empty()) {
        std::size_t used = translate_output(bytes, out, sizeof out, LineEnd::crlf);
        shown.append(out, used);
    }
    // Decoded only once joined, so a character split between two chunks would not count as broken.
    std::string_view text = shown;
    while (!text.empty()) {
        char32_t c;
        if (!take_utf8(text, c))
            return true;
        if ((c < 0x20 && !plain_control(c)) || (c >= 0x7F && c < 0xA0))
            return true;
    }
    return false;
}

bool split_look_up_input(const uint8_t* data, std::size_t size, LookUpInput& input)
{
    if (size == 0)
        return false;
    input.layout = data[0];
    ++data;
    --size;
    const auto* line_end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    std::size_t line_length = line_end != nullptr ? static_cast<std::size_t>(line_end - data) : size;
    input.word.assign(reinterpret_cast<const char*>(data), std::min<std::size_t>(line_length, line_max));
    // Cuts the word at its first zero byte; the file still starts after the whole line.
    input.word.resize(std::strlen(input.word.c_str()));
    std::size_t skip = line_end != nullptr ? line_length + 1 : size;
    // Points into the caller's data, so it is valid only as long as that is. After the layout
    // byte, "ab\nx" gives skip 3 and a file of one byte.
    input.file = data + skip;
    input.file_size = size - skip;
    return true;
}

}  // namespace vt::fuzz
