// The console on a POSIX terminal (or on pipes, for scripted runs).
#pragma once

#include "console/console.h"

namespace vt {

class TerminalConsole final : public Console {
public:
    // Puts a terminal input into raw mode and installs the handlers that give
    // the terminal back when a signal ends the program.
    TerminalConsole(int in_fd, int out_fd);
    ~TerminalConsole() override;  // gives the terminal back
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    int16_t _gettextcolor() override;
    int32_t _getbkcolor() override;
    void _settextcolor(int16_t colour) override;
    void _setbkcolor(int32_t colour) override;
    void _clearscreen(int area) override;

protected:
    void write(const char* bytes, std::size_t count) override;
    int read_key() override;
};

}  // namespace vt
