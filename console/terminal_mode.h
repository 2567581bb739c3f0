// The terminal's modes for the run, and giving the terminal back whichever
// way the run ends: the normal end, or a signal that ends the process. One
// console holds the terminal at a time.
#pragma once

#include <termios.h>

#include <cstddef>

namespace vt {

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
// handlers that give the terminal back when SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGPIPE or SIGABRT ends the process. raw_input is false when in_fd is no
// terminal or its modes could not be set. Without controls (a dumb
// terminal) a signal's end sends no colours and no clear, only a line end.
TerminalFound take_terminal(int in_fd, int out_fd, bool controls = true);

// Gives the terminal back: the modes as found, then tail written to a
// terminal output. Only the first call after take_terminal acts. Uses only
// async-signal-safe calls.
void give_back_terminal(const char* tail, std::size_t length);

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

}  // namespace vt
