// A console for tests: keys come from a script, output lands on an 80x25
// screen of code page 437 bytes with a text and a background colour per
// cell, kept the way the PC console keeps it. Rows and columns count from 1.
#pragma once

#include "console/console.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::test {

struct Cell {
    unsigned char ch = ' ';
    Colour fg = start_text_colour;
    Colour bg = start_background;
};

// What the screen shows: cells and the cursor.
struct Screen {
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    const Cell& cell(int row, int column) const { return cells[row - 1][column - 1]; }
    // The row's 80 bytes, or without its trailing blanks.
    std::string row(int r) const;
    std::string row_trimmed(int r) const;
    std::string text() const;  // every row trimmed, for failure messages

    Cell cells[rows][columns];
    int cursor_row = 1;
    int cursor_column = 1;
};

class ScriptedConsole : public Console {
public:
    static constexpr int rows = Screen::rows;
    static constexpr int columns = Screen::columns;

    ScriptedConsole();

    // Queues typed text; "\n" in it is the Enter key.
    void type(std::string_view text);
    // Queues one key code (a byte, or extended_key(scan)), or the event
    // refused, for a character typed that the PC has no byte for.
    void press(KeyRead key);
    // Queues a point at which the screen is kept, as the program reaches
    // its next key read after the keys queued before.
    void checkpoint();
    std::size_t keys_left() const { return keys_.size(); }

    Screen screen() const;
    const std::vector<Screen>& checkpoints() const { return checkpoints_; }
    const Cell& cell(int row, int column) const { return screen_[row - 1][column - 1]; }
    std::string row_trimmed(int r) const { return screen().row_trimmed(r); }
    std::string screen_text() const { return screen().text(); }
    int cursor_row() const { return row_ + 1; }
    int cursor_column() const { return column_ + 1; }

    const std::string& output() const { return output_; }  // every byte written
    int bells() const { return bells_; }
    int clears() const { return clears_; }
    Colour fg() const { return fg_; }
    Colour bg() const { return bg_; }

    Colour _gettextcolor() override { return fg_; }
    Colour _getbkcolor() override { return bg_; }
    void _settextcolor(Colour colour) override { fg_ = colour; }
    void _setbkcolor(Colour colour) override { bg_ = colour; }
    void _clearscreen(int area) override;

protected:
    void write(const char* bytes, std::size_t count) override;
    KeyRead read_key() override;
    void ring_bell() override { ++bells_; }

private:
    void put(unsigned char byte);
    void line_feed();

    Cell screen_[rows][columns];
    int row_ = 0;
    int column_ = 0;
    Colour fg_ = start_text_colour;
    Colour bg_ = start_background;
    Colour clear_fg_ = start_text_colour;   // rows scrolled in take the colours of the last clear
    Colour clear_bg_ = start_background;
    int bells_ = 0;
    int clears_ = 0;
    std::string output_;
    std::deque<std::optional<KeyRead>> keys_;   // none: a checkpoint
    std::vector<Screen> checkpoints_;
};

}  // namespace vt::test
