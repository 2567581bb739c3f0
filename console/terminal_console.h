// The console on a POSIX terminal (or on pipes, for scripted runs). On a
// terminal the PC character set goes out as UTF-8, the palette colours as
// SGR sequences, and a backspace goes back over the end of a wrapped row;
// off one the output is a plain transcript: UTF-8 text, LF line ends, a form
// feed for each clear and no control sequences. A dumb terminal gets the
// transcript with CR LF line ends and a fresh row for each clear. In a
// locale whose character set is not UTF-8 the keys are read and the glyphs
// written in that set. After a stop or a resized window a terminal's
// screen is drawn again while keys are awaited.
#pragma once

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/locale_charset.h"
#include "console/screen_record.h"
#include "console/terminal_environment.h"
#include "console/terminal_output.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

class TerminalConsole final : public Console, private ByteSource {
public:
    // Puts a terminal input into raw mode and installs the handlers that give
    // the terminal back when a signal ends the program.
    TerminalConsole(int in_fd, int out_fd, const TerminalEnvironment& environment = {});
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

private:
    int read_byte(Wait wait) override;
    void send(const char* bytes, std::size_t count);
    void show(std::string_view text);
    void clear_in(int16_t text_colour, int32_t background);
    void wait_for_input();
    void redraw();

    int in_fd_;
    int out_fd_;
    bool terminal_output_ = false;
    bool controls_ = false;        // a terminal output that takes colours and cursor control
    bool output_failed_ = false;   // the screen is gone: no more writes, no more keys
    bool input_ended_ = false;
    Cursor cursor_;                // on a terminal output, from the last clear on
    int16_t text_colour_ = 7;
    int32_t background_ = 0;
    std::optional<LocaleCharset> charset_;   // none for UTF-8
    const GlyphBytes* glyphs_ = &utf8_glyphs();
    ScreenRecord screen_;          // with controls, what was written since the last clear
    bool cleared_ = false;
    int16_t cleared_text_ = 7;     // the colours of the last clear
    int32_t cleared_background_ = 0;
    KeyDecoder decoder_;
    unsigned char input_[256];     // bytes read and not yet decoded
    std::size_t input_pos_ = 0;
    std::size_t input_end_ = 0;
};

}  // namespace vt
