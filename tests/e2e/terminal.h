// A real terminal for end-to-end tests: runs a program on a pseudo-terminal
// of 80x25 (TERM=xterm-256color, UTF-8) and keeps what it draws in libvterm,
// cell by cell, with each cell's character and colours.
//
// How to use it:
//
//   vt::test::TempDir dir;                        // the program's current folder
//   dir.write("$vtrove.dic", "<mel>sand\n");      // fixture files, or none
//   vt::e2e::Terminal term;
//   term.start(vt::e2e::program_path(), dir.path());
//   ASSERT_TRUE(term.wait_for_text("Press ENTER"));
//   term.press(vt::e2e::Key::enter);              // keys as a terminal sends them
//   ASSERT_TRUE(term.wait_for_text("(y/n): "));
//   term.type("n");                               // text goes out as UTF-8
//   ASSERT_TRUE(term.wait_for_text("or X (exit): "));
//   term.type("mel*");
//   term.press(vt::e2e::Key::enter);
//   ASSERT_TRUE(term.wait_for_row(8, " 1 hits found in Czech dictionary"));
//   EXPECT_EQ(term.row_text(6), " mel: sand") << term.screen_text();
//   EXPECT_TRUE(term.cell(6, 2).bg.is_pc(7));     // light grey, as the PC palette says
//   term.type("x"); term.press(vt::e2e::Key::enter);
//   vt::e2e::ExitStatus status = term.wait_exit();
//   EXPECT_TRUE(status.exited_with(0)) << status;
//   EXPECT_TRUE(vt::e2e::same_modes(term.modes_before_start(), term.modes_at_exit()));
//
// tests/e2e/program.h wraps this for the program itself: the ProgramTest
// fixture (a folder, a Terminal, start(), reach_question(), reach_prompt(),
// enter(line), wait_for_fresh_prompt()), the six-record dictionary and the
// prompt texts, and checks over all 2,000 cells (all_cells_are(term, 0, 7),
// all_cells_default(term)).
//
// Rows and columns count from 1, as on the program's screens. The screen is
// rows x columns until resize() changes it (height(), width()). Send a key
// only once the screen shows that the program waits for it: every wait has a
// deadline (5 s, or VERBATROVE_E2E_DEADLINE_MS) and fails with a dump of the
// screen; nothing here sleeps. A wait also fails at once when the program has
// ended and the screen no longer can change. Queries that the program sends
// (cursor position, device attributes) are answered as the terminal would.
// A program still running when the Terminal goes is killed.
//
// Notes for further tests:
// - Help pages: write "$vtrove.tx2".."$vtrove.tx8" into the folder before
//   start() (leave one out to see its error line); their bytes are code page
//   437, and the screen reads back as Unicode, so compare with UTF-8 text
//   ("\xB3" in a page shows as "│").
// - Bad input: send() puts any bytes on the line (a stray escape sequence,
//   a control byte, an over-long line); bells() counts the bells rung.
// - To show that a key changed nothing, follow it with a key that shows,
//   wait for that, then look: a screen that stays the same cannot be waited
//   for.
// - output() holds every byte the program wrote, for checks on escape
//   sequences that leave no mark on the cells.
// - Stop signals: start_as_job() runs the program as a shell's job would,
//   so that kill(term.pid(), SIGTSTP) stops it; wait_stopped(true).
// - A resized window: resize(rows, columns, reflow) sets the screen and the
//   pseudo-terminal's size, which sends SIGWINCH.
#pragma once

#include <termios.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

struct VTerm;
struct VTermScreen;

namespace vt::e2e {

using Deadline = std::chrono::milliseconds;
Deadline default_deadline();

// The program under test: VERBATROVE_E2E_BINARY if set, else the build's.
std::string program_path();

struct Colour {
    bool is_default = false;        // the terminal's own colour (SGR 39/49, or never set)
    int index = -1;                 // palette index when the program chose one by number
    std::uint8_t red = 0, green = 0, blue = 0;  // what it shows as
    // Whether this is colour pc (0-15) of the PC text palette: its ANSI
    // palette index, or the exact VGA red, green and blue; never a default.
    bool is_pc(int pc) const;
};
std::ostream& operator<<(std::ostream& out, const Colour& colour);

struct Cell {
    char32_t code_point = U' ';     // a blank cell reads as a blank
    std::string text = " ";         // the same as UTF-8
    Colour fg, bg;                  // as shown: reverse video is already applied
};

struct Position {
    int row = 0, column = 0;
    bool operator==(const Position&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Position& position);

struct ExitStatus {
    bool ended = false;             // false: still running when the deadline passed
    bool exited = false;            // ended through exit(); code holds its status
    int code = 0;
    int signal = 0;                 // the signal that killed it, when not exited
    bool exited_with(int status) const { return ended && exited && code == status; }
    bool killed_by(int sig) const { return ended && !exited && signal == sig; }
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// What the terminal itself makes of its screen when the window changes
// size, before the program hears of it.
enum class Reflow {
    none,   // rows cut or padded where they stand, as xterm and libvterm do
    rows,   // rows that text wrapped across flow anew at the new width, as tmux and VTE do
};

enum class Key {
    enter, escape, backspace, tab, up, down, left, right,
    home, end, insert, del, page_up, page_down,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

class Terminal {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Runs binary with args in directory on a new pseudo-terminal.
    // extra_env entries ("NAME=value") come on top of this process's
    // environment, after TERM=xterm-256color and LANG=C.UTF-8.
    void start(const std::string& binary, const std::string& directory,
               const std::vector<std::string>& args = {},
               const std::vector<std::string>& extra_env = {});
    // The same as a job of a shell with job control: the program in its own
    // process group in the foreground, below a session leader that only
    // waits for it, so that a stop signal stops it. (A session leader's own
    // group is orphaned, and the kernel drops stop signals sent to it.)
    void start_as_job(const std::string& binary, const std::string& directory,
                      const std::vector<std::string>& args = {});

    // The window takes a new size: the screen as reflow says, then the
    // pseudo-terminal's size, which sends the program SIGWINCH.
    void resize(int rows, int columns, Reflow reflow = Reflow::none);
    int height() const { return height_; }
    int width() const { return width_; }

    // Input, as the terminal sends it.
    void type(std::string_view utf8);          // text, byte for byte
    void press(Key key);                       // through libvterm's key encoder
    void ctrl(char letter);                    // Ctrl plus a letter: 'c' sends 0x03
    void send(std::string_view bytes);         // raw bytes

    // The screen as it stands after the last wait.
    Cell cell(int row, int column) const;
    std::string row_text(int row) const;       // trailing blanks trimmed
    std::string row_full(int row) const;       // all 80 columns
    std::string screen_text() const;           // every row numbered, for failure messages
    Position cursor() const;
    int bells() const { return bells_; }
    // Everything the program wrote, escape sequences included.
    const std::string& output() const { return output_; }

    // Waits until pred holds, taking in output meanwhile.
    testing::AssertionResult wait_until(const std::function<bool()>& pred, std::string_view what,
                                        Deadline deadline = default_deadline());
    testing::AssertionResult wait_for_text(std::string_view text,
                                           Deadline deadline = default_deadline());
    testing::AssertionResult wait_for_row(int row, std::string_view text,
                                          Deadline deadline = default_deadline());

    // Waits for the program to end and takes in the last of its output.
    ExitStatus wait_exit(Deadline deadline = default_deadline());
    // The same without reading the terminal until the program has ended: a
    // terminal that has stopped taking output (a paused window, a stalled
    // connection), on which the program must still be able to end.
    ExitStatus wait_exit_unread(Deadline deadline = default_deadline());
    // Output the program has written and nobody has read yet, up to the
    // line discipline's buffer (4095 bytes on Linux): at the top, the
    // terminal is full and a program writing more waits.
    int unread_bytes() const;
    bool running() const { return pid_ > 0 && !status_.ended; }
    pid_t pid() const { return program_pid_; }  // the program's process
    bool stopped() const;                       // by a stop signal, and not yet continued
    // Waits until stopped() is as asked; a stop writes nothing that could end
    // a wait for output, so the state is looked at every slice.
    testing::AssertionResult wait_stopped(bool stopped, Deadline deadline = default_deadline());
    // Waits for a stop without reading the terminal meanwhile, as
    // wait_exit_unread waits for the end.
    testing::AssertionResult wait_stopped_unread(Deadline deadline = default_deadline());

    // The pseudo-terminal's modes: as set up before the program started,
    // now, and as the program left them when it ended.
    const termios& modes_before_start() const { return modes_before_; }
    termios modes() const;
    const termios& modes_at_exit() const { return modes_at_exit_; }

private:
    bool pump(int timeout_ms);                 // takes in output; false when none came
    void feed(const char* bytes, std::size_t count);
    void answer_queries();
    void write_all(std::string_view bytes);
    bool reap();                               // true once the program has ended
    void drain_after_exit();
    void launch(const std::string& binary, const std::string& directory,
                const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
                bool as_job);
    std::string flowed_screen() const;
    testing::AssertionResult wait_stopped(bool stopped, Deadline deadline, bool read);
    ExitStatus wait_exit(Deadline deadline, bool read);
    // Waits up to timeout_ms: taking in output when read, otherwise only
    // for the end, leaving the terminal unread.
    void idle(int timeout_ms, bool read);

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    int slave_ = -1;                           // held so that modes can be read until the end
    pid_t pid_ = -1;                           // the child: the program, or its session leader
    pid_t program_pid_ = -1;
    int height_ = rows;
    int width_ = columns;
    int exit_fd_ = -1;                         // readable once the program has ended, where supported
    termios modes_before_{};
    termios modes_at_exit_{};
    ExitStatus status_;
    std::string output_;
    std::string replies_;                      // libvterm's answers and encoded keys, not yet sent
    int bells_ = 0;
};

// Compares the input, output, control and local modes and the control
// characters; lists every difference.
testing::AssertionResult same_modes(const termios& expected, const termios& actual);

}  // namespace vt::e2e
