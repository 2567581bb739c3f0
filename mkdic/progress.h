// A progress line for long runs, rewritten in place on a terminal.
#pragma once

#include <cstddef>
#include <cstdio>

namespace vt::mkdic {

class Progress {
public:
    // Silent when out is null.
    explicit Progress(std::FILE* out) : out_(out) {}
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { clear(); }

    // Shows "stage: done of total" when the share done has grown by a
    // percent since it was last shown.
    void update(const char* stage, std::size_t done, std::size_t total);
    void stage(const char* stage);
    void clear();

private:
    std::FILE* out_;
    const char* stage_ = nullptr;
    int percent_ = -1;
    bool shown_ = false;
};

}  // namespace vt::mkdic
