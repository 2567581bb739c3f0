/*
 * Drives a TerminalConsole over pipes instead of a terminal, so that the tests can feed raw bytes
 * and compare exactly what is written. Input is fed and its write end closed before the console is
 * made, so reads meet the end of input after the last byte. Where output is compared, it is
 * drained after the inner block has destroyed the console.
 */
#include "console/terminal_console.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace vt {
namespace {

class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(fds_), 0); }
    ~Pipe()
    {
        close_write();
        close_read();
    }
    int read_fd() const { return fds_[0]; }
    int write_fd() const { return fds_[1]; }
    void feed(std::string_view bytes)
    {
        // Nothing reads the pipe yet, so the bytes must fit into its buffer or this write would
        // block.
        EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close_write();
    }
    std::string drain()
    {
        // While this process holds the write end open, the read loop below would wait forever
        // instead of seeing the end.
        close_write();
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }
    void close_read() { close_fd(fds_[0]); }
    void close_write() { close_fd(fds_[1]); }

private:
    static void close_fd(int& fd)
    {
        if (fd >= 0)
            close(fd);
        // The -1 makes a second close harmless: after drain, the destructor could otherwise close
        // a descriptor number reused since.
        fd = -1;
    }
    int fds_[2] = {-1, -1};
};

TEST(ConsoleOnPipes, TranscriptWithoutControlSequences)
{
    Pipe in, out;
    // A plain key, the up arrow's sequence, a character that has no byte, and an accented a that
    // reads as its base letter.
    in.feed("y\x1b[A\xe2\x98\xba\xc3\xa1");
    {
        TerminalConsole con(in.read_fd(), out.write_fd());
        EXPECT_EQ(con._gettextcolor(), 7);
        EXPECT_EQ(con._getbkcolor(), 0);
        con._settextcolor(0);
        con._setbkcolor(7);
        EXPECT_EQ(con._gettextcolor(), 0);
        EXPECT_EQ(con._getbkcolor(), 7);
        con._clearscreen(0);
        con.printf("\n \xb3 %s \x1b", "ok");
        con.printf("\n%s\b\b", std::string(81, 'x').c_str());
        EXPECT_EQ(con.getch(), 'y');
        EXPECT_EQ(con.getch(), 0);
        EXPECT_EQ(con.getch(), scan::up);
        EXPECT_EQ(con.getch(), 0) << "a character without a byte is a key at a key wait";
        EXPECT_EQ(con.getch(), scan::unnamed);
        EXPECT_EQ(con.getch(), 'a');
        EXPECT_EQ(con.getch(), key_eof);
    }
    EXPECT_EQ(out.drain(), "\f\n \xe2\x94\x82 ok \xe2\x86\x90\n" + std::string(81, 'x') + "\b\b")
        << "backspaces stay backspaces, also where a terminal's row would have wrapped";
}

TEST(ConsoleOnPipes, InALatin2Locale)
{
    Pipe in, out;
    // The literal is split because the hex escape \xf8 would take the following e as another
    // digit.
    in.feed("\xf8" "e\xe8" "\xb0");
    {
        TerminalEnvironment latin2;
        latin2.codeset = "ISO-8859-2";
        TerminalConsole con(in.read_fd(), out.write_fd(), latin2);
        // Box lines become +, - and +. 0xA0 has its letter in Latin-2, 0x85 falls back to a plain
        // a, and 0x01 becomes a question mark.
        con.printf("\xd5\xcd\xb8 \xa0\x85 \x01");
        EXPECT_EQ(con.getch(), 'r');
        EXPECT_EQ(con.getch(), 'e');
        EXPECT_EQ(con.getch(), 'c');
        EXPECT_EQ(con.getch(), 0xF8) << "the degree sign of both sets";
        EXPECT_EQ(con.getch(), key_eof);
    }
    EXPECT_EQ(out.drain(), "+-+ \xe1" "a ?");
}

TEST(ConsoleOnPipes, AnUnknownCharacterSetKeepsUtf8)
{
    Pipe in, out;
    in.feed("\xc5\x99");
    {
        TerminalEnvironment unknown;
        unknown.codeset = "NO-SUCH-SET";
        TerminalConsole con(in.read_fd(), out.write_fd(), unknown);
        con.printf("\xcd");
        EXPECT_EQ(con.getch(), 'r');
    }
    EXPECT_EQ(out.drain(), "\xe2\x95\x90");
}

TEST(ConsoleOnPipes, LostOutputEndsTheInput)
{
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    // With the default action, writing to a pipe without a reader would kill the test process;
    // ignored, the write fails with EPIPE instead.
    sigaction(SIGPIPE, &ignore, &previous);
    Pipe in, out;
    in.feed("abc");
    out.close_read();
    {
        TerminalConsole con(in.read_fd(), out.write_fd());
        con.printf("lost");
        // The fed "abc" is still unread, yet the failed write makes the console report the end of
        // input.
        EXPECT_EQ(con.getch(), key_eof);
        EXPECT_EQ(con.finish(), EPIPE) << "why, for the message at the end";
        EXPECT_EQ(con.finish(), EPIPE) << "the same on a later call";
    }
    sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace vt
