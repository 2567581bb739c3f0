/*
 * Feeds words to one WordLookUp and reduces their outcomes to an exit status. The words come from
 * the options or, when there are none, from the input line by line. Either way take_status judges
 * each result, and the run stops early on a missing dictionary or a failed write. Input lines are
 * checked only as they arrive, so earlier answers may already be out when a bad line ends the run.
 */
#include "lookup/run.h"

#include "lookup/line_input.h"
#include "lookup/look_up_word.h"
#include "lookup/word_argument.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vt::lookup {

namespace {

// Folds one word's outcome into the run's exit status; true to go on.
bool take_status(WordResult word, bool& any_hit, int& result, Output& err)
{
    // any_hit is set but never cleared, so a miss after a hit still ends in status 0. result
    // changes only where the run must stop.
    switch (word.status) {
    case WordStatus::hit:
        any_hit = true;
        return true;
    case WordStatus::no_hit:
        return true;
    case WordStatus::no_dictionary:
        result = status_error;
        return false;
    case WordStatus::output_failed:
        // A closed pipe gets no message; its status is passed up so that main can end by the
        // signal.
        if (word.write_error == EPIPE) {
            result = status_broken_pipe;
        } else {
            report_error(err, std::string("standard output: ") + std::strerror(word.write_error));
            result = status_error;
        }
        return false;
    }
    return false;
}

int look_up_arguments(const Options& options, WordLookUp& look_up, Output& err)
{
    std::vector<Word> words(options.words.size());
    bool all_good = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The loop goes on after a bad word, so one run reports every bad argument and looks up
        // none.
        std::string problem = make_search_word(options.words[i], words[i]);
        if (!problem.empty()) {
            report_error(err, problem);
            all_good = false;
        }
    }
    if (!all_good)
        return status_error;
    bool any_hit = false;
    int result = status_no_hit;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!take_status(look_up.look_up(words[i]), any_hit, result, err))
            return result;
    return any_hit ? status_hit : status_no_hit;
}

// Someone at a terminal would otherwise see the program wait in silence.
// A pipe or a file is read without a word: a script wants only answers.
void greet_at_a_terminal(int in_fd, Output& err)
{
    if (isatty(in_fd) != 1)
        return;
    err.text() += "verbatrove-lookup: reading one word a line until the end of input (Ctrl-D)\n";
    // Flushed now, because the next step may wait for typing.
    err.flush();
}

// An empty line is passed over, as the prompt passes over one.
int look_up_lines(int in_fd, WordLookUp& look_up, Output& err)
{
    greet_at_a_terminal(in_fd, err);
    LineInput input(in_fd);
    std::string line;
    bool any_hit = false;
    int result = status_no_hit;
    for (;;) {
        LineInput::Result got = input.next(line);
        if (got == LineInput::Result::end)
            return any_hit ? status_hit : status_no_hit;
        if (got == LineInput::Result::error) {
            report_error(err, std::string("standard input: ") + std::strerror(errno));
            return status_error;
        }
        if (line.empty())
            continue;
        // A fresh Word for each line, so nothing is carried over from the line before.
        Word word;
        std::string problem = make_search_word(line, word);
        if (!problem.empty()) {
            report_error(err, problem);
            return status_error;
        }
        if (!take_status(look_up.look_up(word), any_hit, result, err))
            return result;
    }
}

}  // namespace

int run(const Options& options, Files& files, const char* dictionary, int in_fd, Output& out,
        Output& err, std::string_view where_looked)
{
    bool from_input = options.words.empty();
    // Input counts as several words even if it holds one line, since the number is not known when
    // the first answer is written.
    bool headed = from_input || options.words.size() > 1;
    SideFiles side = open_side_files(files, dictionary);
    WordLookUp look_up(files, dictionary, side, options, headed, out, err, where_looked);
    if (from_input)
        return look_up_lines(in_fd, look_up, err);
    return look_up_arguments(options, look_up, err);
}

}  // namespace vt::lookup
