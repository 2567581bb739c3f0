// The console on a POSIX terminal (or on pipes, for scripted runs). On a
// terminal the PC character set goes out as UTF-8, the palette colours as
// SGR sequences (none with NO_COLOR), and a backspace goes back over the end of a wrapped row;
// off one the output is a plain transcript: UTF-8 text, LF line ends, a form
// feed for each clear and no control sequences. A dumb terminal gets the
// transcript with CR LF line ends and a fresh row for each clear. In a
// locale whose character set is not UTF-8 the keys are read and the glyphs
// written in that set. After a stop or a resized window a terminal's
// screen is drawn again while keys are awaited.
#pragma once

#include "console/block_writer.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "platform/locale_charset.h"
#include "console/screen_record.h"
#include "console/terminal_environment.h"
#include "console/terminal_output.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace vt {

class TerminalConsole final : public Console, private ByteSource {
public:
    // Puts a terminal input into raw mode and installs the handlers that give
    // the terminal back when a signal ends the program.
    TerminalConsole(int in_fd, int out_fd, const TerminalEnvironment& environment = {});
    ~TerminalConsole() override;  // finish(), if not done
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    Colour _gettextcolor() override;
    Colour _getbkcolor() override;
    void _settextcolor(Colour colour) override;
    void _setbkcolor(Colour colour) override;
    void _clearscreen(int area) override;
    void flush_waiting() override;

    // The end of the run: the output written out, the terminal given back
    // (modes, then the user's colours on a fresh line), the signal actions
    // put back. Returns the errno of the first write that failed, 0 when
    // every byte went out. Later calls only return it.
    int finish();

protected:
    void write(const char* bytes, std::size_t count) override;
    KeyRead read_key() override;

private:
    KeyRead read_byte(Wait wait) override;
    void send(const char* bytes, std::size_t count);
    void show(std::string_view text);
    void clear_in(Colour text_colour, Colour background);
    void wait_for_input();
    void redraw();

    int in_fd_;
    int out_fd_;
    bool terminal_output_ = false;
    BlockWriter out_;              // once it fails the screen is gone: no more keys either
    bool controls_ = false;        // a terminal output that takes cursor control
    bool colours_ = false;         // and colours
    std::string_view farewell_tail_;
    bool input_ended_ = false;
    bool finished_ = false;
    int write_error_ = 0;
    Cursor cursor_;                // on a terminal output, from the last clear on
    Colour text_colour_ = start_text_colour;
    Colour background_ = start_background;
    std::optional<LocaleCharset> charset_;   // none for UTF-8
    const GlyphBytes* glyphs_ = &utf8_glyphs();
    ScreenRecord screen_;          // with controls, what was written since the last clear
    bool cleared_ = false;
    Colour cleared_text_ = start_text_colour;   // the colours of the last clear
    Colour cleared_background_ = start_background;
    KeyDecoder decoder_;
    unsigned char input_[256];     // bytes read and not yet decoded
    std::size_t input_pos_ = 0;
    std::size_t input_end_ = 0;
};

}  // namespace vt
