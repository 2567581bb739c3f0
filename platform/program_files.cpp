/*
 * Finds the data folder from the running executable's location and hands it on as an open
 * directory descriptor. The link /proc/self/exe gives the executable's folder, and the candidate
 * names are tried relative to it in their order; the first that opens wins. A failure leaves the
 * descriptor at -1 and the reason in the text beside it.
 */
#include "platform/program_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vt {

namespace {

// Installed: P/bin/verbatrove reads P/share/verbatrove. The build tree:
// build/verbatrove reads build/share/verbatrove.
constexpr const char* data_folders[] = {"../share/verbatrove", "share/verbatrove"};

// The folder that holds the running executable, or empty with why in `why`.
std::string executable_folder(std::string& why)
{
    char path[PATH_MAX];
    // readlink adds no zero and cuts a long path without an error, so a result that fills the
    // buffer counts as too long.
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
        why = std::string("the program's own folder is unknown (/proc/self/exe: ") +
              (length < 0 ? std::strerror(errno) : "too long") + ")";
        return {};
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        why = "the program's own folder is unknown";
        return {};
    }
    // /opt/bin/verbatrove gives /opt/bin, but /verbatrove must give / and not an empty string,
    // which means failure to the caller.
    if (slash == path)
        ++slash;  // the root folder keeps its slash
    *slash = '\0';
    return path;
}

std::string real_path(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string result = real;
    std::free(real);
    return result;
}

}  // namespace

DataFolder find_data_folder()
{
    DataFolder data;
    std::string folder = executable_folder(data.where);
    if (folder.empty())
        return data;
    int executable = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (executable < 0) {
        data.where = "the program's own folder " + folder + " cannot be opened: " + std::strerror(errno);
        return data;
    }
    for (const char* name : data_folders) {
        // A failed openat puts -1 back, so after the loop fd tells whether either name opened.
        data.fd = ::openat(executable, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (data.fd >= 0) {
            data.where = real_path(folder + (folder.ends_with('/') ? "" : "/") + name);
            break;
        }
    }
    ::close(executable);
    if (data.fd < 0)
        data.where = std::string("no data folder beside the program in ") + folder + ": neither " +
                     data_folders[0] + " nor " + data_folders[1];
    return data;
}

Files program_files(const DataFolder& data)
{
    return Files(AT_FDCWD, data.fd);
}

Files program_files()
{
    return program_files(find_data_folder());
}

}  // namespace vt
