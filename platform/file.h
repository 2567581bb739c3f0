// Reading the program's files by name: one open file at a time, read through
// a large buffer so that a byte costs an inline test, not a call.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <span>

namespace vt {

inline constexpr int file_eof = -1;

// Hears of each block a File reads: for a long scan that has something to
// do now and then, however long its lines run.
class ReadObserver {
public:
    virtual void block_read() = 0;

protected:
    ~ReadObserver() = default;
};

class File {
public:
    // The next byte, 0-255, or file_eof at the end of the file or after a
    // read error. In text mode CR LF comes as LF, a lone CR stays, and the
    // first 0x1A ends the file.
    int getc() { return next_ < end_ ? *next_++ : refill(); }

    // For a scan that looks at whole lines before it reads them: the bytes
    // buffered and not yet handed out, read in first when none are left
    // (none at the end of the file), as getc would hand them out.
    std::span<const unsigned char> buffered();
    // Hands out the first count of the buffered bytes unread.
    void skip(std::size_t count) { next_ += count; }

    // Goes on from byte offset of the file, read as from a line start there:
    // for a reader that knows where the lines it wants begin. False when the
    // file cannot be positioned there.
    bool seek(long long offset);

    // observer (or null) is told of every block read from now on, until
    // the file is closed; it must not read the file itself.
    void watch_reads(ReadObserver* observer) { observer_ = observer; }

    // The errno of a read that failed, which getc took as the end of the
    // file; 0 while every read has worked.
    int read_error() const { return read_error_; }

    // The open file's descriptor, for a look at the file itself (fstat,
    // pread), never for a read that would move it.
    int descriptor() const { return fd_; }

private:
    friend class Files;
    friend class FileReader;
    int refill();
    std::size_t translate_text(std::size_t start, std::size_t count);

    static constexpr std::size_t buffer_size = 1 << 16;
    static constexpr std::size_t read_after_seek = 1 << 12;
    int fd_ = -1;
    std::size_t read_size_ = buffer_size;   // of the next read: smaller after a seek
    bool text_ = false;
    bool ended_ = false;     // no more bytes: end of file, read error or 0x1A
    bool held_cr_ = false;   // a CR at the end of the last read, waiting to see its next byte
    int read_error_ = 0;
    ReadObserver* observer_ = nullptr;
    const unsigned char* next_ = nullptr;  // the next byte to hand out
    const unsigned char* end_ = nullptr;   // just past the last buffered byte
    unsigned char buf_[buffer_size + 1];
};

// getc on a File for a tight loop: the reader keeps the buffer position
// itself, where the compiler can hold it in registers, instead of storing it
// into the File after every byte. While a reader is alive only it reads the
// file; when it goes, the file goes on from where the reader stopped.
class FileReader {
public:
    explicit FileReader(File& file) : file_(file), next_(file.next_), end_(file.end_) {}
    ~FileReader() { file_.next_ = next_; }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    int getc() { return next_ < end_ ? *next_++ : refill(); }

private:
    int refill()
    {
        file_.next_ = next_;
        int byte = file_.refill();
        next_ = file_.next_;
        end_ = file_.end_;
        return byte;
    }

    File& file_;
    const unsigned char* next_;
    const unsigned char* end_;
};

// Opens name in directory_fd for reading if it is a regular file, without
// waiting on a FIFO; -1 otherwise, with errno saying why (EISDIR for a
// folder, EINVAL for anything else that is no regular file).
int open_regular_file(int directory_fd, const char* name);

class Files {
public:
    // Names are looked up in directory_fd: the current directory for the
    // program, a test's own folder for tests. A name that is not there at
    // all is looked up in fallback_fd, when it is not -1: the program's
    // installed data folder. Files closes fallback_fd, not directory_fd.
    explicit Files(int directory_fd = AT_FDCWD, int fallback_fd = -1)
        : dir_(directory_fd), fallback_(fallback_fd) {}
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    ~Files();

    // mode "rt" reads as text, "rb" byte for byte. Null when the name is not
    // a readable regular file, or when a file is open already; errno then
    // says why. A name that is in the first folder but cannot be read there
    // fails: the fallback stands in only for a file that is missing.
    File* fopen(const char* name, const char* mode);
    void fclose(File* file);

    // The folder fopen would open name from; none when it would fail.
    enum class Folder { none, first, fallback };
    Folder folder_of(const char* name) const;
    // A read-only descriptor of name as a regular file of that folder
    // alone, which the caller closes; -1 when there is none there.
    int open_in(Folder folder, const char* name) const;

private:
    int dir_;
    int fallback_;
    File slot_;
};

}  // namespace vt
