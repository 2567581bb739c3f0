/*
 * Redraws a single terminal line in place, using the stage and percent last shown to skip repeats.
 */
#include "mkdic/progress.h"

namespace vt::mkdic {

void Progress::update(const char* stage, std::size_t done, std::size_t total)
{
    if (out_ == nullptr || total == 0)
        return;
    int percent = static_cast<int>(done * 100 / total);
    // Stages compare by pointer, not by text: equal text at another address counts as a new stage
    // and prints again.
    if (stage == stage_ && percent == percent_)
        return;
    stage_ = stage;
    percent_ = percent;
    std::fprintf(out_, "\r\033[K%s: %zu of %zu (%d%%)", stage, done, total, percent);
    std::fflush(out_);
    shown_ = true;
}

void Progress::stage(const char* stage)
{
    if (out_ == nullptr)
        return;
    stage_ = stage;
    // No share equals -1, so the next update prints even at 0%.
    percent_ = -1;
    std::fprintf(out_, "\r\033[K%s", stage);
    std::fflush(out_);
    shown_ = true;
}

void Progress::clear()
{
    if (out_ == nullptr || !shown_)
        return;
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
    shown_ = false;
}

}  // namespace vt::mkdic
