/*
 * Plays the keyboard and the screen: read_key takes keys from a queue, and write passes each byte
 * to put, which moves over a grid of cells. type, press and checkpoint fill the same queue, so a
 * checkpoint keeps its place between the keys around it. row_ and column_ count from 0, and the
 * public positions from 1.
 */
#include "tests/support/scripted_console.h"

namespace vt::test {

ScriptedConsole::ScriptedConsole() = default;

void ScriptedConsole::type(std::string_view text)
{
    for (char c : text)
        keys_.push_back(c == '\n' ? key::enter : static_cast<unsigned char>(c));
}

void ScriptedConsole::press(KeyRead key)
{
    keys_.push_back(key);
}

void ScriptedConsole::checkpoint()
{
    keys_.push_back(std::nullopt);
}

KeyRead ScriptedConsole::read_key()
{
    // Checkpoints at the front are settled before a key or end_of_input is returned, so one queued
    // last is kept only if the program reads again.
    while (!keys_.empty() && !keys_.front()) {
        keys_.pop_front();
        checkpoints_.push_back(screen());
    }
    if (keys_.empty())
        return KeyRead::Event::end_of_input;
    KeyRead key = *keys_.front();
    keys_.pop_front();
    return key;
}

Screen ScriptedConsole::screen() const
{
    Screen s;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            s.cells[r][c] = screen_[r][c];
    s.cursor_row = row_ + 1;
    s.cursor_column = column_ + 1;
    return s;
}

void ScriptedConsole::_clearscreen(int)
{
    ++clears_;
    clear_fg_ = fg_;
    clear_bg_ = bg_;
    for (auto& line : screen_)
        for (Cell& c : line)
            c = Cell{' ', fg_, bg_};
    row_ = column_ = 0;
}

void ScriptedConsole::line_feed()
{
    if (row_ + 1 < rows) {
        ++row_;
        return;
    }
    // Going from the top down reads each row before it is overwritten.
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            screen_[r - 1][c] = screen_[r][c];
    for (Cell& c : screen_[rows - 1])
        c = Cell{' ', clear_fg_, clear_bg_};
}

void ScriptedConsole::put(unsigned char byte)
{
    switch (byte) {
    case '\n':  // the console writes a line break as CR LF
        column_ = 0;
        line_feed();
        return;
    case '\r':
        column_ = 0;
        return;
    case '\b':
        if (column_ > 0)
            --column_;
        return;
    case '\t':
        // Moves to the next multiple of 8: column 5 goes to 8, and 8 to 16; 72 would give 80, so
        // it stops at 79.
        column_ = column_ + 8 - column_ % 8;
        if (column_ >= columns)
            column_ = columns - 1;
        return;
    case '\a':
        ++bells_;
        return;
    default:
        break;
    }
    // A full row leaves column_ at 80, so a '\n' right after it moves down one row, not two.
    if (column_ >= columns) {  // wrap before the character that needs the room
        column_ = 0;
        line_feed();
    }
    screen_[row_][column_].ch = byte;
    ++column_;
}

void ScriptedConsole::write(const char* bytes, std::size_t count)
{
    output_.append(bytes, count);
    for (std::size_t i = 0; i < count; ++i)
        put(static_cast<unsigned char>(bytes[i]));
}

std::string Screen::row(int r) const
{
    std::string text;
    for (const Cell& c : cells[r - 1])
        text.push_back(static_cast<char>(c.ch));
    return text;
}

std::string Screen::row_trimmed(int r) const
{
    std::string text = row(r);
    // In a blank row the search gives npos, and npos + 1 is 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Screen::text() const
{
    std::string text;
    for (int r = 1; r <= rows; ++r)
        text += row_trimmed(r) + "\n";
    return text;
}

}  // namespace vt::test
