#include "mkdic/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vt::mkdic {

namespace {

constexpr int removing_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int pending_slots = 16;

// The temporary files not yet renamed, where a signal handler can reach
// them: a handler has no other way in, and may only read names already in
// place, so each is copied into a fixed slot while the signals are held.
struct PendingFiles {
    char names[pending_slots][PATH_MAX];
    volatile sig_atomic_t used[pending_slots];
    int count;
    struct sigaction previous[std::size(removing_signals)];
};
PendingFiles pending;

extern "C" void remove_pending_and_end(int signal_number)
{
    for (int i = 0; i < pending_slots; ++i)
        if (pending.used[i])
            ::unlink(pending.names[i]);
    // Held while this handler runs, the signal ends the process by its
    // default action as soon as the handler returns.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// The removing signals held back for the life of the object, so that a
// temporary file never exists without its slot.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int s : removing_signals)
            sigaddset(&held, s);
        ::sigprocmask(SIG_BLOCK, &held, &old_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

// A signal ignored when the run began (nohup) stays ignored.
void install_handlers()
{
    struct sigaction action = {};
    action.sa_handler = remove_pending_and_end;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(removing_signals); ++i) {
        ::sigaction(removing_signals[i], nullptr, &pending.previous[i]);
        if (pending.previous[i].sa_handler != SIG_IGN)
            ::sigaction(removing_signals[i], &action, nullptr);
    }
}

void restore_handlers()
{
    for (std::size_t i = 0; i < std::size(removing_signals); ++i)
        ::sigaction(removing_signals[i], &pending.previous[i], nullptr);
}

std::runtime_error failure(const std::string& path, const std::string& what)
{
    return std::runtime_error(path + ": " + what);
}

std::string reason(int error)
{
    return std::strerror(error);
}

struct Target {
    std::string path;  // the file to replace: path, or where its link leads
    mode_t mode;
    bool exists = false;
    uid_t owner = 0;
    gid_t group = 0;
};

}  // namespace

// A temporary file made anew beside the file it will replace, removed when
// the object goes unless it has taken the other's name.
class Temporary {
public:
    Temporary(const std::string& shown, const Target& target) : shown_(shown)
    {
        std::string name = target.path + ".XXXXXX";
        if (name.size() >= PATH_MAX)
            throw failure(shown_, "cannot be written: " + reason(ENAMETOOLONG));
        SignalsHeld held;
        for (slot_ = 0; slot_ < pending_slots && pending.used[slot_]; ++slot_) {
        }
        if (slot_ == pending_slots)
            throw failure(shown_, "cannot be written: too many files at once");
        char* slot_name = pending.names[slot_];
        std::memcpy(slot_name, name.c_str(), name.size() + 1);
        // mkostemp creates with O_EXCL: it never opens what is already there,
        // a link included.
        fd_ = ::mkostemp(slot_name, O_CLOEXEC);
        if (fd_ < 0)
            throw failure(shown_, "cannot be written: " + reason(errno));
        name_ = slot_name;
        pending.used[slot_] = 1;
        if (pending.count++ == 0)
            install_handlers();
        // The old file's owner where the user may give it (root may): the
        // mode is set after, as a change of owner may clear its set-id bits.
        if (target.exists && ::fchown(fd_, target.owner, target.group) != 0) {
            // not the runner's to give: the new file stays the runner's own
        }
        if (::fchmod(fd_, target.mode) != 0) {
            int error = errno;
            forget();
            throw failure(shown_, "cannot be written: " + reason(error));
        }
    }
    ~Temporary() { forget(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    const std::string& name() const { return name_; }

    // The stream over the file; it owns the descriptor from now on.
    std::FILE* open_stream()
    {
        std::FILE* stream = ::fdopen(fd_, "wb");
        if (stream == nullptr)
            throw failure(shown_, "cannot be written: " + reason(errno));
        fd_ = -1;
        // Written in large blocks rather than the stream's 4 KiB: fewer
        // calls, and a file of large extents reads back faster from the
        // page cache.
        buffer_.resize(write_block);
        std::setvbuf(stream, buffer_.data(), _IOFBF, buffer_.size());
        return stream;
    }

    void rename_to(const std::string& target)
    {
        SignalsHeld held;
        if (::rename(name_.c_str(), target.c_str()) != 0)
            throw failure(shown_, "cannot be replaced: " + reason(errno));
        release_slot();
    }

private:
    void forget()
    {
        SignalsHeld held;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (slot_ < pending_slots && pending.used[slot_]) {
            ::unlink(name_.c_str());
            release_slot();
        }
    }

    void release_slot()
    {
        pending.used[slot_] = 0;
        slot_ = pending_slots;
        if (--pending.count == 0)
            restore_handlers();
    }

    static constexpr std::size_t write_block = 1 << 20;

    std::string shown_;
    std::string name_;
    int fd_ = -1;
    int slot_ = pending_slots;
    std::vector<char> buffer_;   // the stream's, until it is closed
};

namespace {


mode_t new_file_mode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A device node, a FIFO or a folder under the name is refused: turning it
// into a regular file would break what uses it.
Target resolve(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return {path, new_file_mode()};
        throw failure(path, "cannot be written: " + reason(errno));
    }
    Target target{path, 0};
    if (S_ISLNK(info.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr)
            throw failure(path, "a link that leads to no file: " + reason(errno));
        target.path = real;
        std::free(real);
        if (::stat(target.path.c_str(), &info) != 0)
            throw failure(path, "cannot be written: " + reason(errno));
    }
    if (!S_ISREG(info.st_mode))
        throw failure(path, "not a regular file, left as it is");
    target.mode = info.st_mode & 07777;
    target.exists = true;
    target.owner = info.st_uid;
    target.group = info.st_gid;
    return target;
}

// The mode is given again once the data is written: a write by a runner
// without CAP_FSETID clears the set-group-ID bit it was given at the start.
void finish_stream(std::FILE* stream, const std::string& shown, mode_t mode)
{
    int error = 0;
    if (std::fflush(stream) != 0 || std::ferror(stream))
        error = errno != 0 ? errno : EIO;
    else if (::fchmod(fileno(stream), mode) != 0)
        error = errno;
    else if (::fsync(fileno(stream)) != 0 && errno != EINVAL)
        error = errno;
    if (std::fclose(stream) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw failure(shown, "write failed: " + reason(error));
}

}  // namespace

PendingFile::PendingFile(const std::string& path, const std::function<void(std::FILE*)>& write,
                         const std::function<void(const std::string& temporary)>& check)
    : path_(path)
{
    Target target = resolve(path);
    target_ = target.path;
    temporary_ = std::make_unique<Temporary>(path, target);
    std::FILE* stream = temporary_->open_stream();
    try {
        errno = 0;
        write(stream);
    } catch (...) {
        std::fclose(stream);
        throw;
    }
    finish_stream(stream, path, target.mode);
    if (check)
        check(temporary_->name());
}

PendingFile::~PendingFile() = default;
PendingFile::PendingFile(PendingFile&&) noexcept = default;
PendingFile& PendingFile::operator=(PendingFile&&) noexcept = default;

const std::string& PendingFile::temporary() const
{
    return temporary_->name();
}

namespace {

// Held for the life of the object; released when the descriptor closes.
class FolderLock {
public:
    explicit FolderLock(const std::string& file, const std::string& shown)
    {
        std::size_t slash = file.rfind('/');
        std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int result;
        do
            result = fd_ < 0 ? -1 : ::flock(fd_, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            int error = errno;
            if (fd_ >= 0)
                ::close(fd_);
            throw failure(shown, "cannot lock its folder: " + reason(error));
        }
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

void commit_files(std::vector<PendingFile>& files, const std::vector<std::string>& stale)
{
    if (files.empty())
        return;
    FolderLock lock(files.back().target_, files.back().path_);
    SignalsHeld held;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i + 1 == files.size())
            for (const std::string& name : stale)
                ::unlink(name.c_str());
        files[i].temporary_->rename_to(files[i].target_);
    }
}

void replace_file(const std::string& path, const std::function<void(std::FILE*)>& write,
                  const std::function<void(const std::string& temporary)>& check)
{
    std::vector<PendingFile> files;
    files.emplace_back(path, write, check);
    commit_files(files);
}

}  // namespace vt::mkdic
