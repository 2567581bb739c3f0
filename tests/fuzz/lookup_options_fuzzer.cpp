// verbatrove-lookup's command line of any arguments, and each word it takes
// made into a search word: the parser either names what is wrong or keeps
// every word in order, and a word's problem quotes it in a form that cannot
// act on a terminal.
#include "tests/fuzz/fuzz_support.h"

#include "lookup/options.h"
#include "lookup/word_argument.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace vt;
using namespace vt::lookup;
using vt::fuzz::require;

// The input: the arguments, each ended by a zero byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args{"verbatrove-lookup"};
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty())
        args.push_back(arg);
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    ParsedCommandLine parsed = parse_command_line(static_cast<int>(args.size()), argv.data());
    if (!parsed.error.empty()) {
        return 0;
    }
    // Every word is one of the arguments, in their order.
    std::size_t next = 1;
    for (const std::string& word : parsed.options.words) {
        while (next < args.size() && args[next] != word)
            ++next;
        require(next < args.size(), "every word is an argument, in order");
        ++next;

        Word search;
        std::string problem = make_search_word(word, search);
        if (problem.empty()) {
            require(search.length() > 0 && search.length() < line_size, "a good word fits the prompt's line");
            require(std::strlen(search.search()) == static_cast<std::size_t>(search.length()),
                    "a good word is as long as it says");
        } else {
            require(problem.starts_with("\""), "a word's problem quotes it first");
            require(!fuzz::drives_terminal(problem), "a quoted word cannot act on the terminal");
        }
    }
    return 0;
}
