// Writes the benchmarks' sample dictionary as "$vtrove.dic" into a folder,
// for timing the program itself: write_sample_dictionary FOLDER [REPEAT].
#include "bench/sample_dictionary.h"
#include "dictionary/record.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [REPEAT]\n", argv[0]);
        return 2;
    }
    int repeat = argc == 3 ? std::atoi(argv[2]) : 1;
    if (repeat < 1) {
        std::fprintf(stderr, "REPEAT must be 1 or more\n");
        return 2;
    }
    std::string bytes = vt::bench::sample_dictionary(repeat);
    std::string path = std::string(argv[1]) + "/" + vt::dictionary_name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
