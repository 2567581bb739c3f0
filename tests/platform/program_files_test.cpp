// Where the built program finds its dictionary and help pages: the current
// directory first, then the data folder of its installation, found from the
// executable's own location. Each case copies the program into a layout of
// its own and runs a scripted session from a folder of its own.
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt {
namespace {

namespace fs = std::filesystem;

// The user nobody, whom a file without read permission keeps out, unlike root.
constexpr uid_t unprivileged = 65534;

// The program with a pipe for its keys and one for its transcript; run as
// the user nobody when as_nobody is set.
class Session {
public:
    Session(const std::string& binary, const std::string& folder, bool as_nobody = false)
    {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            if (as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(unprivileged) != 0 ||
                              ::setuid(unprivileged) != 0))
                ::_exit(126);
            if (::chdir(folder.c_str()) == 0)
                ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        keys_ = in[1];
        transcript_fd_ = out[0];
    }
    ~Session()
    {
        if (keys_ >= 0)
            ::close(keys_);
        ::close(transcript_fd_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void type(std::string_view keys)
    {
        while (!keys.empty()) {
            ssize_t put = ::write(keys_, keys.data(), keys.size());
            if (put <= 0)
                return;
            keys.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    // Reads the transcript until text has come count times, or five
    // seconds have passed.
    bool wait_for(std::string_view text, int count)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (occurrences(text) < count) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !read_some(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    // Ends the keys and reads the transcript to its end; the exit status.
    int finish()
    {
        ::close(keys_);
        keys_ = -1;
        while (read_some(5000)) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& transcript() const { return transcript_; }

private:
    int occurrences(std::string_view text) const
    {
        int n = 0;
        for (std::size_t at = transcript_.find(text); at != std::string::npos;
             at = transcript_.find(text, at + text.size()))
            ++n;
        return n;
    }

    bool read_some(int timeout_ms)
    {
        pollfd ready{transcript_fd_, POLLIN, 0};
        if (::poll(&ready, 1, timeout_ms) <= 0)
            return false;
        char chunk[4096];
        ssize_t got = ::read(transcript_fd_, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        transcript_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int keys_ = -1;
    int transcript_fd_ = -1;
    std::string transcript_;
};

// What stands under the dictionary's and the first help page's names in
// one place.
enum class Held { nothing, files, directory, fifo, unreadable };

// Where the copy of the program sits, relative to its data folder.
enum class Layout {
    installed,      // prefix/bin/verbatrove, prefix/share/verbatrove
    build_tree,     // build/verbatrove, build/share/verbatrove
    alone,          // the program alone in an empty folder
    linked,         // a symbolic link elsewhere to prefix/bin/verbatrove
};

enum class Found { here, installed, error };

struct Case {
    const char* name;
    Layout layout;
    Held current;    // in the folder the program runs in
    Held data;       // in the installed data folder
    Found found;
};

const Case cases[] = {
    {"current_folder_only", Layout::installed, Held::files, Held::nothing, Found::here},
    {"installed_only", Layout::installed, Held::nothing, Held::files, Found::installed},
    {"build_tree_only", Layout::build_tree, Held::nothing, Held::files, Found::installed},
    {"through_a_link", Layout::linked, Held::nothing, Held::files, Found::installed},
    {"both_current_folder_wins", Layout::installed, Held::files, Held::files, Found::here},
    {"neither", Layout::installed, Held::nothing, Held::nothing, Found::error},
    {"program_alone", Layout::alone, Held::nothing, Held::nothing, Found::error},
    {"directory_in_current_folder", Layout::installed, Held::directory, Held::files, Found::error},
    {"fifo_in_current_folder", Layout::installed, Held::fifo, Held::files, Found::error},
    {"unreadable_in_current_folder", Layout::installed, Held::unreadable, Held::files, Found::error},
    {"directory_in_data_folder", Layout::installed, Held::nothing, Held::directory, Found::error},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

constexpr const char* dictionary = "$vtrove.dic";
constexpr const char* first_page = "$vtrove.tx2";

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void put(const fs::path& folder, Held held, const std::string& where)
{
    fs::create_directories(folder);
    for (const char* name : {dictionary, first_page}) {
        fs::path path = folder / name;
        switch (held) {
        case Held::nothing:
            break;
        case Held::files:
            write_file(path, name == dictionary ? "<abra>bush from " + where + "\n"
                                                : "help page from " + where);
            break;
        case Held::directory:
            fs::create_directory(path);
            break;
        case Held::fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Held::unreadable:
            write_file(path, "<abra>bush from here\n");
            fs::permissions(path, fs::perms::none);
            break;
        }
    }
}

void copy_program(const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(VERBATROVE_BINARY, to);
}

// Lays out the program and its data folder under root; the program's path.
std::string lay_out(const fs::path& root, const Case& c)
{
    switch (c.layout) {
    case Layout::installed:
    case Layout::linked:
        copy_program(root / "prefix/bin/verbatrove");
        put(root / "prefix/share/verbatrove", c.data, "the installation");
        if (c.layout == Layout::installed)
            return (root / "prefix/bin/verbatrove").string();
        fs::create_directories(root / "elsewhere");
        fs::create_symlink(root / "prefix/bin/verbatrove", root / "elsewhere/verbatrove");
        return (root / "elsewhere/verbatrove").string();
    case Layout::build_tree:
        copy_program(root / "build/verbatrove");
        put(root / "build/share/verbatrove", c.data, "the installation");
        return (root / "build/verbatrove").string();
    case Layout::alone:
        copy_program(root / "empty/verbatrove");
        return (root / "empty/verbatrove").string();
    }
    return {};
}

class ProgramFiles : public testing::TestWithParam<Case> {};

TEST_P(ProgramFiles, LookUpAndHelpPageComeFromTheExpectedPlace)
{
    const Case& c = GetParam();
    // Root reads a file without read permission: the program runs as nobody.
    const bool as_nobody = c.current == Held::unreadable && ::geteuid() == 0;
    test::TempDir root;
    std::string program = lay_out(root.path(), c);
    fs::path work = fs::path(root.path()) / "work";
    put(work, c.current, "here");
    if (as_nobody)
        fs::permissions(root.path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);

    Session session(program, work.string(), as_nobody);
    // A key for the introduction, no instructions, a look-up, a key after
    // it, the help command with a key for each of its two pages, the exit.
    session.type(" nabra\n h\n  x\n");
    EXPECT_EQ(session.finish(), 0);
    const std::string& t = session.transcript();
    switch (c.found) {
    case Found::here:
        EXPECT_NE(t.find("\n abra: bush from here\n"), std::string::npos) << t;
        EXPECT_NE(t.find("help page from here"), std::string::npos) << t;
        break;
    case Found::installed:
        EXPECT_NE(t.find("\n abra: bush from the installation\n"), std::string::npos) << t;
        EXPECT_NE(t.find("help page from the installation"), std::string::npos) << t;
        break;
    case Found::error:
        EXPECT_NE(t.find("\n Error in opening file\n\n No hit(s) found for abra in 0 records"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find(" Error in opening file $vtrove.tx2"), std::string::npos) << t;
        break;
    }
    if (c.found != Found::here) {
        EXPECT_EQ(t.find("from here"), std::string::npos) << t;
    }
    if (c.found != Found::installed) {
        EXPECT_EQ(t.find("from the installation"), std::string::npos) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFiles, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param_info) { return param_info.param.name; });

// A dictionary put into the current folder while the program runs is used
// from the next look-up on, and the installed one again once it is gone.
TEST(ProgramFilesDuringARun, EachLookUpLooksForTheFileAnew)
{
    test::TempDir root;
    Case c{"", Layout::installed, Held::nothing, Held::files, Found::installed};
    std::string program = lay_out(root.path(), c);
    fs::path work = fs::path(root.path()) / "work";
    fs::create_directories(work);

    Session session(program, work.string());
    const std::string summary = " 1 hits found in Czech dictionary";
    session.type(" nabra\n");
    ASSERT_TRUE(session.wait_for(summary, 1)) << session.transcript();
    put(work, Held::files, "here");
    session.type(" abra\n");
    ASSERT_TRUE(session.wait_for(summary, 2)) << session.transcript();
    fs::remove(work / dictionary);
    session.type(" abra\n");
    ASSERT_TRUE(session.wait_for(summary, 3)) << session.transcript();
    session.type(" x\n");
    EXPECT_EQ(session.finish(), 0);

    const std::string& t = session.transcript();
    std::size_t first = t.find(" abra: bush from the installation\n");
    std::size_t second = t.find(" abra: bush from here\n");
    std::size_t third = t.find(" abra: bush from the installation\n", first + 1);
    ASSERT_NE(first, std::string::npos) << t;
    ASSERT_NE(second, std::string::npos) << t;
    ASSERT_NE(third, std::string::npos) << t;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

}  // namespace
}  // namespace vt
