#include "mkdic/side_files_writer.h"

#include "mkdic/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vt::mkdic {

void write_forms_file(const std::string& path, const std::vector<FormOf>& table,
                      const DictionaryIdentity& dictionary)
{
    replace_file(path, [&](std::FILE* out) {
        std::string text = side_file_header(forms_kind, dictionary);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (i == 0 || table[i].folded != table[i - 1].folded)
                text += (i == 0 ? "" : "\n") + table[i].folded;
            text += '\t' + table[i].form + '\t' + table[i].headword;
            if (text.size() > (1 << 16)) {
                std::fwrite(text.data(), 1, text.size(), out);
                text.clear();
            }
        }
        if (!table.empty())
            text += '\n';
        std::fwrite(text.data(), 1, text.size(), out);
    });
}

DictionaryIdentity dictionary_identity(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::optional<DictionaryIdentity> identity = fd < 0 ? std::nullopt : identity_of(fd);
    int why = errno;
    if (fd >= 0)
        ::close(fd);
    if (!identity)
        throw std::runtime_error(path + ": " + std::strerror(why));
    return *identity;
}

}  // namespace vt::mkdic
