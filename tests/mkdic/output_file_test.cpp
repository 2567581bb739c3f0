#include "mkdic/output_file.h"
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <vector>
#include <set>
#include <stdexcept>

namespace vt::test {
namespace {

const std::string small_tsv = "'" VT_SOURCE_DIR "/tests/mkdic/fixtures/small.tsv'";

std::set<std::string> names_in(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t mode_of(const std::string& path)
{
    struct stat info = {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

void write_text(std::FILE* out, const char* text)
{
    std::fputs(text, out);
}

// An output name under which something stands that is not a regular file is
// never written: a device node made a file would break the machine.
TEST(OutputFile, RefusesWhatIsNotARegularFile)
{
    struct Case {
        const char* what;
        int (*make)(const char* path);
        bool needs_root;
    };
    const Case cases[] = {
        {"FIFO", [](const char* p) { return ::mkfifo(p, 0600); }, false},
        {"folder", [](const char* p) { return ::mkdir(p, 0700); }, false},
        {"device", [](const char* p) { return ::mknod(p, S_IFCHR | 0666, makedev(1, 3)); }, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ::mkdir((dir.path() + "/dev").c_str(), 0700);
        std::string node = dir.path() + "/dev/null";
        if (c.make(node.c_str()) != 0) {
            ASSERT_TRUE(c.needs_root) << c.what;
            continue;  // device nodes need root
        }
        mode_t before = mode_of(node);
        ToolRun run = run_mkdic(dir.path(), "-o dev/null " + small_tsv);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, "verbatrove-mkdic: dev/null: not a regular file, left as it is\n") << c.what;
        EXPECT_EQ(mode_of(node), before) << c.what;
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"dev"})) << c.what;
    }
}

// Whatever stands in the folder beside the output, a link included, is
// neither followed nor written; a link at the output's own name is, and the
// file it leads to is replaced in its own folder, the link kept.
TEST(OutputFile, WritesNothingThatIsAlreadyThere)
{
    TempDir dir;
    dir.write("victim", "keep me\n");
    dir.write("out.dic.XXXXXX", "keep me too\n");
    ASSERT_EQ(::symlink("victim", (dir.path() + "/out.dic.new").c_str()), 0);
    ::mkdir((dir.path() + "/real").c_str(), 0700);
    dir.write("real/linked.dic", "old\n");
    ASSERT_EQ(::symlink("real/linked.dic", (dir.path() + "/link.dic").c_str()), 0);

    ASSERT_EQ(run_mkdic(dir.path(), "-o out.dic " + small_tsv).status, 0);
    ASSERT_EQ(run_mkdic(dir.path(), "-o link.dic " + small_tsv).status, 0);
    EXPECT_EQ(read_file(dir.path() + "/victim"), "keep me\n");
    EXPECT_EQ(read_file(dir.path() + "/out.dic.XXXXXX"), "keep me too\n");
    EXPECT_TRUE(S_ISLNK(mode_of(dir.path() + "/out.dic.new")));
    EXPECT_TRUE(S_ISLNK(mode_of(dir.path() + "/link.dic")));
    EXPECT_EQ(read_file(dir.path() + "/real/linked.dic"), read_file(dir.path() + "/out.dic"));
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"victim", "out.dic.XXXXXX", "out.dic.new", "real", "link.dic",
                                                    "out.dic", "out.acc", "out.frm", "out.idx", "out.eng", "link.acc",
                                                    "link.frm", "link.idx", "link.eng"}));

    ASSERT_EQ(::symlink("nowhere/x.dic", (dir.path() + "/dangling.dic").c_str()), 0);
    ToolRun run = run_mkdic(dir.path(), "-o dangling.dic " + small_tsv);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verbatrove-mkdic: dangling.dic: a link that leads to no file: No such file or directory\n");
}

// The new file keeps the old one's mode, and its owner where the runner may
// give it (root may); a new name gets 0666 less the umask.
TEST(OutputFile, KeepsTheModeOfTheFileItReplaces)
{
    TempDir dir;
    std::string old_file = dir.path() + "/old.dic";
    dir.write("old.dic", "old\n");
    bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(old_file.c_str(), 65534, 65534), 0);
    }
    ::chmod(old_file.c_str(), 02750);  // after the owner: a change of owner clears set-id bits
    mkdic::replace_file(old_file, [](std::FILE* out) { write_text(out, "new\n"); });
    EXPECT_EQ(read_file(old_file), "new\n");
    EXPECT_EQ(mode_of(old_file) & 07777, 02750u);  // setgid kept
    struct stat info = {};
    ::stat(old_file.c_str(), &info);
    EXPECT_EQ(info.st_uid, root ? 65534u : ::geteuid());

    mode_t mask = ::umask(027);
    mkdic::replace_file(dir.path() + "/new.dic", [](std::FILE* out) { write_text(out, "new\n"); });
    ::umask(mask);
    EXPECT_EQ(mode_of(dir.path() + "/new.dic") & 07777, 0640u);
}

// A write or a check that fails leaves the old file as it was and no
// temporary file behind; so does a write to a full disk.
TEST(OutputFile, LeavesTheOldFileWhenAnythingFails)
{
    TempDir dir;
    std::string path = dir.path() + "/out.dic";
    dir.write("out.dic", "old\n");
    auto failing_write = [](std::FILE* out) {
        write_text(out, "half");
        throw std::runtime_error("write went wrong");
    };
    EXPECT_THROW(mkdic::replace_file(path, failing_write), std::runtime_error);
    auto failing_check = [](const std::string&) { throw std::runtime_error("check went wrong"); };
    EXPECT_THROW(mkdic::replace_file(path, [](std::FILE* out) { write_text(out, "new\n"); }, failing_check),
                 std::runtime_error);
    EXPECT_EQ(read_file(path), "old\n");
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"out.dic"}));

    EXPECT_THROW(mkdic::replace_file(dir.path() + "/no-such-folder/out.dic", [](std::FILE*) {}),
                 std::runtime_error);
}

// SIGINT, SIGTERM or SIGHUP in the middle of a write: the process ends by
// the signal, the old output stays and the temporary file goes.
TEST(OutputFile, RemovesTheTemporaryFileOnASignal)
{
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        TempDir dir;
        std::string path = dir.path() + "/out.dic";
        dir.write("out.dic", "old\n");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(signal_number, SIG_DFL);
            mkdic::replace_file(path, [&](std::FILE* out) {
                write_text(out, "half");
                std::fflush(out);
                ::raise(signal_number);
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
        EXPECT_EQ(read_file(path), "old\n");
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"out.dic"})) << signal_number;
    }
}

// The temporary file stands beside the file a link leads to, so that the
// rename never crosses from one file system to another.
TEST(OutputFile, WritesBesideTheFileALinkLeadsTo)
{
    TempDir dir;
    ::mkdir((dir.path() + "/real").c_str(), 0700);
    dir.write("real/linked.dic", "old\n");
    ASSERT_EQ(::symlink("real/linked.dic", (dir.path() + "/link.dic").c_str()), 0);
    std::set<std::string> beside_link;
    std::size_t in_real = 0;
    mkdic::replace_file(dir.path() + "/link.dic", [&](std::FILE* out) {
        write_text(out, "new\n");
        beside_link = names_in(dir);
        in_real = static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path() + "/real"),
                                                         std::filesystem::directory_iterator()));
    });
    EXPECT_EQ(beside_link, (std::set<std::string>{"real", "link.dic"}));
    EXPECT_EQ(in_real, 2u);
    EXPECT_EQ(read_file(dir.path() + "/real/linked.dic"), "new\n");
}

// A write that fails part-way (here the file size limit, as a full disk
// would) and a rename that fails are errors: the old file stays, and no
// temporary file.
TEST(OutputFile, AFailedWriteOrRenameIsAnError)
{
    TempDir dir;
    std::string path = dir.path() + "/out.frm";
    dir.write("out.frm", "old\n");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {1 << 16, 1 << 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            mkdic::replace_file(path, [](std::FILE* out) {
                std::string block(1 << 20, 'x');
                std::fwrite(block.data(), 1, block.size(), out);
            });
        } catch (const std::runtime_error&) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    EXPECT_EQ(read_file(path), "old\n");
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"out.frm"}));

    std::vector<mkdic::PendingFile> files;
    files.emplace_back(path, [](std::FILE* out) { write_text(out, "new\n"); });
    std::filesystem::remove(path);
    ::mkdir(path.c_str(), 0700);
    dir.write("out.frm/inside", "");
    EXPECT_THROW(mkdic::commit_files(files), std::runtime_error);
    files.clear();
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"out.frm"}));
}

}  // namespace
}  // namespace vt::test
