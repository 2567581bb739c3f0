#include "console/line_editor.h"

#include "console/keys.h"

#include <cstring>

namespace vt {

namespace {

enum class Outcome { editing, line, end_of_input };

// One line while it is typed: what the editor shows and keeps until Enter.
class LineInEdit {
public:
    LineInEdit(LineEditor::Terminal& terminal, const char (&previous)[line_size])
        : terminal_(terminal), previous_(previous)
    {
    }

    Outcome on_key(int key);

    // Redirected input may end without a final line end: the text typed so
    // far is still a line. Nothing at all is end of input.
    Outcome on_end() const { return length_ == 0 || ctrl_z_shown_ ? Outcome::end_of_input : Outcome::line; }

    // Returns the line's length.
    std::size_t copy_to(char (&line)[line_size]) const
    {
        const auto length = static_cast<std::size_t>(length_);
        std::memcpy(line, typed_, length);
        line[length] = '\0';
        return length;
    }

private:
    Outcome after_ctrl_z(int key);
    void refuse();
    void append(char c);
    void copy_previous(int count);
    void erase_chars(int count);

    LineEditor::Terminal& terminal_;
    const char (&previous_)[line_size];
    char typed_[line_size];
    int length_ = 0;
    bool ctrl_z_shown_ = false;   // "^Z" on screen at the start of the line
    bool bell_rung_ = false;      // one bell for a run of refused keys, not thousands
};

Outcome LineInEdit::on_key(int key)
{
    if (ctrl_z_shown_)
        return after_ctrl_z(key);
    if (key == key::enter)
        return Outcome::line;
    if (key == key::ctrl_d && length_ == 0)
        return Outcome::end_of_input;
    if (key == key::ctrl_z && length_ == 0) {
        terminal_.echo("^Z", 2);
        ctrl_z_shown_ = true;
    } else if (key == key::backspace || key == extended_key(scan::left)) {
        if (length_ > 0) {
            --length_;
            erase_chars(1);
        }
    } else if (key == key::escape) {
        erase_chars(length_);
        length_ = 0;
    } else if (key == extended_key(scan::f3)) {
        copy_previous(line_max);
    } else if (key == extended_key(scan::f1) || key == extended_key(scan::right)) {
        copy_previous(1);
    } else if (is_extended(key)) {
        // Other function and cursor keys do nothing here.
    } else if (key < 0x20 || key == 0x7F) {
        // Control bytes would reach the screen and the search word as
        // characters nobody typed on purpose.
        refuse();
    } else {
        append(static_cast<char>(key));
    }
    return Outcome::editing;
}

// After "^Z" only Enter (the end of input) or taking it back counts.
Outcome LineInEdit::after_ctrl_z(int key)
{
    if (key == key::enter)
        return Outcome::end_of_input;
    if (key == key::backspace || key == key::escape || key == extended_key(scan::left)) {
        erase_chars(2);
        ctrl_z_shown_ = false;
    } else {
        refuse();
    }
    return Outcome::editing;
}

void LineInEdit::refuse()
{
    if (!bell_rung_)
        terminal_.ring_bell();
    bell_rung_ = true;
}

void LineInEdit::append(char c)
{
    if (length_ >= line_max) {
        refuse();
        return;
    }
    typed_[length_++] = c;
    terminal_.echo(&c, 1);
    bell_rung_ = false;
}

// The characters of the previous line from the cursor's place on, at most count.
void LineInEdit::copy_previous(int count)
{
    int previous_length = static_cast<int>(std::strlen(previous_));
    for (int i = 0; i < count && length_ < previous_length && length_ < line_max; ++i)
        append(previous_[length_]);
}

void LineInEdit::erase_chars(int count)
{
    for (int i = 0; i < count; ++i)
        terminal_.echo("\b \b", 3);
}

}  // namespace

bool LineEditor::edit(Terminal& terminal, char (&line)[line_size])
{
    LineInEdit typing(terminal, template_);
    Outcome outcome = Outcome::editing;
    while (outcome == Outcome::editing) {
        int key = terminal.read_key();
        outcome = key == key_eof ? typing.on_end() : typing.on_key(key);
    }
    if (outcome == Outcome::end_of_input)
        return false;
    std::size_t length = typing.copy_to(line);
    std::memcpy(template_, line, length + 1);
    return true;
}

}  // namespace vt
