// The terminal's modes for the run, and giving the terminal back whichever
// way the run ends: the normal end, or a signal that ends the process. One
// console holds the terminal at a time.
#pragma once

#include <termios.h>

#include <atomic>
#include <cstddef>
#include <string_view>

namespace vt {

// Output gathered and not yet written, as a signal that ends the program
// finds it: bytes[begin, end) still to go. writing is set while a write
// that may wait is under way; how much of it went out is then unknown, and
// the signal end leaves it rather than send it twice.
struct PendingOutput {
    const char* bytes = nullptr;
    std::atomic<std::size_t> begin{0};
    std::atomic<std::size_t> end{0};
    std::atomic<bool> writing{false};
};
static_assert(std::atomic<std::size_t>::is_always_lock_free, "the signal handlers read it");

// Raw input made from the modes the user had: bytes as typed, one at a time,
// no echo, no line editing, CR not turned into LF, no flow control, no
// output processing. Ctrl-C still interrupts, but Ctrl-Z arrives as a byte.
termios raw_modes(const termios& found);

struct TerminalFound {
    bool raw_input = false;         // in_fd is a terminal now in raw mode
    bool terminal_output = false;   // out_fd is a terminal
    int erase = 0;                  // the erase character in_fd had, 0 for none
};

// Takes the terminal for the run: raw mode on in_fd if it is a terminal, and
// handlers for every signal whose default action ends the process (SIGINT,
// SIGTERM, SIGHUP, SIGSEGV, SIGXFSZ, ...): they write what pending holds as
// far as out_fd takes it at once, give the terminal back without waiting,
// and end the process by the same signal. pending may be null; it must live
// until release_signals. raw_input is false when in_fd is no terminal or its
// modes could not be set. signal_tail is what a signal's end writes to a
// terminal output after the modes, what that terminal takes to show a clean
// screen; it must live as long as the process.
TerminalFound take_terminal(int in_fd, int out_fd, std::string_view signal_tail,
                            const PendingOutput* pending = nullptr);

// Gives the terminal back: the modes as found, then tail written to a
// terminal output, waiting for room as long as it takes. Only the first call
// after take_terminal acts. Uses only async-signal-safe calls. False when
// the tail could not be written (errno tells why).
bool give_back_terminal(const char* tail, std::size_t length);

// Puts back the signal actions that take_terminal replaced; after
// give_back_terminal, at the normal end.
void release_signals();

// SIGTSTP, SIGTTIN and SIGTTOU give the terminal back while the program is
// stopped and take it again when it goes on; then, and after SIGWINCH, the
// screen is to be drawn anew. redraw_fd turns readable when it is (-1 when
// no terminal is held); take_redraw says whether it is, in the foreground,
// and clears the wish.
int redraw_fd();
bool take_redraw();

// A stop signal that does not stop the program (the kernel drops it for an
// orphaned process group, such as a session leader's) has already cleared
// the screen in the terminal's default colours; then bytes, the clear in
// the program's colours, are written at once, so that the output that goes
// on shows in them. Set at each clear, at most screen_return_max bytes.
inline constexpr std::size_t screen_return_max = 32;
void set_screen_return(std::string_view bytes);

}  // namespace vt
