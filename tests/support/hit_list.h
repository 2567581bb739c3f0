// Receivers of a search's hits for tests: one that keeps each hit's display
// form, and one that drops them, for a test that wants only the counts.
#pragma once

#include "dictionary/search.h"

#include <string>
#include <vector>

namespace vt::test {

class HitList final : public HitSink {
public:
    void hit(const char* record, int32_t) override { hits.emplace_back(record); }
    std::vector<std::string> hits;

    // Every hit's display form, one after the other.
    std::string joined() const
    {
        std::string all;
        for (const std::string& h : hits)
            all += h;
        return all;
    }
};

class HitsDropped final : public HitSink {
public:
    void hit(const char*, int32_t) override {}
};

}  // namespace vt::test
