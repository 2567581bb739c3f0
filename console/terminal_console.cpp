#include "console/terminal_console.h"

#include "console/escape_sequences.h"
#include "platform/fd_io.h"
#include "console/terminal_mode.h"
#include "console/terminal_output.h"
#include "console/terminal_policy.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace vt {

namespace {

// What the end of a run writes to a terminal after its modes, by what the
// terminal takes. The normal end leaves the shell's prompt on a fresh line
// below the program's last text; a signal's end leaves a clean screen. Where
// colours were sent, both put back the terminal's default ones.
struct Tails {
    std::string_view farewell;
    std::string_view signal_end;
};
constexpr auto coloured_farewell = escape::joined(escape::default_colours, "\r\n");
constexpr auto coloured_signal_end =
    escape::joined(escape::default_colours, escape::erase_screen, escape::cursor_home);
constexpr auto plain_signal_end = escape::joined(escape::erase_screen, escape::cursor_home);
constexpr std::string_view fresh_line = "\r\n";

constexpr std::string_view text_of(const auto& bytes)
{
    return {bytes.data(), bytes.size() - 1};
}

constexpr Tails coloured_tails = {text_of(coloured_farewell), text_of(coloured_signal_end)};
constexpr Tails colourless_tails = {fresh_line, text_of(plain_signal_end)};
constexpr Tails dumb_tails = {fresh_line, fresh_line};

const Tails& tails_for(const TerminalEnvironment& environment)
{
    if (environment.dumb)
        return dumb_tails;
    return environment.colours ? coloured_tails : colourless_tails;
}

// Each screen starts on a cleared one, the cursor at the top-left.
constexpr auto clear_and_home = escape::joined(escape::erase_screen, escape::cursor_home);

struct WindowSize {
    int columns;
    int rows;
};

// The terminal's size as it stands; the PC screen's for what it tells none of.
WindowSize window_size(int fd)
{
    winsize size = {};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0)
        size = {};
    return {size.ws_col > 0 ? size.ws_col : policy::fallback_columns,
            size.ws_row > 0 ? size.ws_row : policy::fallback_rows};
}

// Waits until fd has something to read or wake_fd turns readable; true
// when fd has. A failing poll counts as input: the read that follows
// reports it.
bool wait_for_input_or_wake(int fd, int wake_fd)
{
    pollfd entries[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    for (;;) {
        int ready = poll(entries, wake_fd >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready < 0 || entries[0].revents != 0;
    }
}

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, const TerminalEnvironment& environment)
    : in_fd_(in_fd), out_fd_(out_fd), out_(out_fd), farewell_tail_(tails_for(environment).farewell)
{
    TerminalFound found = take_terminal(in_fd, out_fd, tails_for(environment).signal_end, &out_.pending());
    terminal_output_ = found.terminal_output;
    controls_ = terminal_output_ && !environment.dumb;
    colours_ = controls_ && environment.colours;
    if (!keeps_utf8(environment.codeset)) {
        charset_.emplace(environment.codeset.c_str());
        if (charset_->usable())
            glyphs_ = &charset_->glyphs();
        else
            charset_.reset();
    }
    decoder_ = KeyDecoder(found.erase, charset_ ? &*charset_ : nullptr);
}

TerminalConsole::~TerminalConsole()
{
    finish();
}

int TerminalConsole::finish()
{
    if (finished_)
        return write_error_;
    finished_ = true;
    out_.flush();
    write_error_ = out_.error();
    bool tail_written = give_back_terminal(farewell_tail_.data(), farewell_tail_.size());
    if (!tail_written && write_error_ == 0)
        write_error_ = errno;
    release_signals();
    return write_error_;
}

Colour TerminalConsole::_gettextcolor()
{
    return text_colour_;
}

Colour TerminalConsole::_getbkcolor()
{
    return background_;
}

void TerminalConsole::_settextcolor(Colour colour)
{
    text_colour_ = colour;
}

void TerminalConsole::_setbkcolor(Colour colour)
{
    background_ = colour;
}

// A terminal erases in its current background, so setting the colours
// before the clear paints the whole screen in them.
void TerminalConsole::_clearscreen(int)
{
    if (!controls_) {
        // A dumb terminal cannot clear: the next screen starts on a row of its own.
        if (terminal_output_)
            send("\r\n", 2);
        else
            send("\f", 1);
        return;
    }
    clear_in(text_colour_, background_);
    screen_.clear();
    cleared_ = true;
    cleared_text_ = text_colour_;
    cleared_background_ = background_;
}

void TerminalConsole::clear_in(Colour text_colour, Colour background)
{
    char sequence[max_colour_sequence + clear_and_home.size()];
    std::size_t length = colours_ ? colour_sequence(text_colour, background, sequence) : 0;
    const std::string_view clear_home(clear_and_home.data(), clear_and_home.size() - 1);
    clear_home.copy(sequence + length, clear_home.size());
    send(sequence, length + clear_home.size());
    if (colours_)
        set_screen_return({sequence, length + clear_home.size()});
    // Read at each clear: the width a window has when a screen is drawn.
    cursor_ = Cursor{window_size(out_fd_).columns};
}

// The screen as the last clear and everything written since left it, laid
// out for the window as it is now. Whatever the terminal made of the old
// screen (cut rows, rows flowed anew, the shell's lines) is cleared away.
void TerminalConsole::redraw()
{
    if (!controls_ || !cleared_)
        return;
    clear_in(cleared_text_, cleared_background_);
    show(screen_.last_lines(window_size(out_fd_).rows));
}

void TerminalConsole::write(const char* bytes, std::size_t count)
{
    std::string_view text(bytes, count);
    if (controls_)
        screen_.append(text);
    show(text);
}

// Translated straight into the output block.
void TerminalConsole::show(std::string_view text)
{
    const LineEnd line_end = terminal_output_ ? LineEnd::crlf : LineEnd::lf;
    while (!text.empty()) {
        char* room = out_.room(max_translated);
        if (room == nullptr)
            return;
        const std::size_t space = out_.room_left();
        out_.added(controls_ ? translate_output(text, room, space, cursor_, *glyphs_)
                             : translate_output(text, room, space, line_end, *glyphs_));
    }
}

void TerminalConsole::send(const char* bytes, std::size_t count)
{
    if (char* room = out_.room(count)) {
        std::memcpy(room, bytes, count);
        out_.added(count);
    }
}

void TerminalConsole::flush_waiting()
{
    out_.flush_if_waited();
}

KeyRead TerminalConsole::read_key()
{
    // Everything written is on the screen before a key is waited for.
    // With the screen gone the dialogue cannot go on; ending its input
    // ends it.
    if (!out_.flush())
        return KeyRead::Event::end_of_input;
    return decoder_.next_key(*this);
}

KeyRead TerminalConsole::read_byte(Wait wait)
{
    if (input_pos_ < input_end_)
        return input_[input_pos_++];
    if (input_ended_)
        return KeyRead::Event::end_of_input;
    if (wait == Wait::briefly && !readable_within(in_fd_, policy::escape_wait_ms))
        return KeyRead::Event::nothing_yet;
    if (wait == Wait::until_byte)
        wait_for_input();
    ssize_t count = read_some(in_fd_, input_, sizeof input_);
    if (count <= 0) {
        input_ended_ = true;
        return KeyRead::Event::end_of_input;
    }
    input_pos_ = 1;
    input_end_ = static_cast<std::size_t>(count);
    return input_[0];
}

// While keys are awaited, a stop and a resized window draw the screen again
// here, outside the signal handlers; before a key that came with them, so
// that the key acts on the screen drawn anew.
void TerminalConsole::wait_for_input()
{
    for (;;) {
        bool input = wait_for_input_or_wake(in_fd_, redraw_fd());
        if (take_redraw()) {
            redraw();
            out_.flush();
        }
        if (input)
            return;
    }
}

}  // namespace vt
