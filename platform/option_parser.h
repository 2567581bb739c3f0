// The command lines of the three programs, read one way: each program gives
// a table of its options and what each does, and the parser reads the
// arguments against it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

template <class Target>
struct Option {
    char short_name;              // 0 for none
    std::string_view long_name;
    std::string_view value;       // what its value is ("a file name"); empty for a switch
    // Takes the option (with its value); an error text to stop at, or empty.
    std::string (*take)(Target& target, std::string_view value);
};

namespace detail {
template <class Member>
struct MemberOf;
template <class Class, class Type>
struct MemberOf<Type Class::*> {
    using type = Class;
};
}  // namespace detail

// The take of a switch that sets one bool of the target.
template <auto Field>
std::string switch_on(typename detail::MemberOf<decltype(Field)>::type& target, std::string_view)
{
    target.*Field = true;
    return {};
}

template <class Target>
using WordTaker = std::string (*)(Target& target, std::string_view word);

namespace detail {

template <class Target, std::size_t N>
class ArgumentParser {
public:
    ArgumentParser(int argc, const char* const* argv, const Option<Target> (&options)[N], Target& target)
        : argc_(argc), argv_(argv), options_(options), target_(target)
    {
    }

    std::string run(WordTaker<Target> word)
    {
        bool options_end = false;
        while (next_ < argc_) {
            std::string_view arg = argv_[next_++];
            std::string error;
            if (options_end || arg.size() < 2 || arg[0] != '-')
                error = word(target_, arg);
            else if (arg == "--")
                options_end = true;
            else if (arg.starts_with("--"))
                error = long_option(arg.substr(2));
            else
                error = short_options(arg.substr(1));
            if (!error.empty())
                return error;
        }
        return {};
    }

private:
    std::string long_option(std::string_view text)
    {
        std::string_view name = text.substr(0, text.find('='));
        bool has_value = name.size() < text.size();
        const Option<Target>* o = find([&](const Option<Target>& c) { return c.long_name == name; });
        if (o == nullptr)
            return "unknown option --" + std::string(name);
        if (!o->value.empty())
            return value_of(*o, "--" + std::string(name), has_value ? text.substr(name.size() + 1) : "", has_value);
        if (has_value)
            return "option --" + std::string(name) + " takes no value";
        return o->take(target_, {});
    }

    std::string short_options(std::string_view letters)
    {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            char letter = letters[i];
            const Option<Target>* o =
                find([&](const Option<Target>& c) { return c.short_name != 0 && c.short_name == letter; });
            if (o == nullptr)
                return "unknown option -" + std::string(1, letter);
            std::string_view rest = letters.substr(i + 1);
            if (!o->value.empty())
                return value_of(*o, "-" + std::string(1, letter), rest, !rest.empty());
            if (std::string error = o->take(target_, {}); !error.empty())
                return error;
        }
        return {};
    }

    // The option's value from its own argument, or else the next one.
    std::string value_of(const Option<Target>& option, const std::string& spelled, std::string_view text,
                         bool in_argument)
    {
        if (!in_argument && next_ < argc_)
            text = argv_[next_++];
        if (text.empty())
            return "option " + spelled + " needs " + std::string(option.value);
        return option.take(target_, text);
    }

    template <class Test>
    const Option<Target>* find(Test test) const
    {
        for (const Option<Target>& o : options_)
            if (test(o))
                return &o;
        return nullptr;
    }

    int argc_;
    const char* const* argv_;
    const Option<Target> (&options_)[N];
    Target& target_;
    int next_ = 1;
};

}  // namespace detail

// Reads argv[1] to argv[argc - 1]: options anywhere before "--"; switches
// run together after one '-' (-cv); an option's value after '=' in its long
// form, in the rest of its short form's argument, or in the next argument,
// and never empty. Every other argument, a lone "-" too, goes to word.
// Stops at the first error and returns its text; empty when all went well.
template <class Target, std::size_t N>
std::string parse_arguments(int argc, const char* const* argv, const Option<Target> (&options)[N], Target& target,
                            WordTaker<Target> word)
{
    return detail::ArgumentParser<Target, N>(argc, argv, options, target).run(word);
}

}  // namespace vt
