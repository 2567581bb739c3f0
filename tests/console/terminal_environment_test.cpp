/*
 * Checks that a NO_COLOR with text in it turns colours off, whatever the text, while an unset or
 * empty one leaves them on. The cases change the real environment of the process through
 * ScopedVariable, which restores it when its scope ends.
 */
#include "console/terminal_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace vt {
namespace {

// Sets or unsets one variable for a test, and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        // Copied before set runs, because setenv or unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(TerminalEnvironment, NoColorSetToAnythingTurnsColoursOff)
{
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, true}, {"", true}, {"1", false}, {"0", false}, {"no", false},
    };
    // Fixes TERM so that the result does not depend on where the tests run.
    ScopedVariable term("TERM", "xterm-256color");
    for (const auto& [value, colours] : cases) {
        ScopedVariable no_color("NO_COLOR", value);
        TerminalEnvironment found = terminal_environment();
        EXPECT_EQ(found.colours, colours) << value.value_or("(unset)");
        EXPECT_FALSE(found.dumb) << "cursor control stays";
    }
}

}  // namespace
}  // namespace vt
