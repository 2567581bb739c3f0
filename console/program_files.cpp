#include "console/program_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace vt {

namespace {

// Installed: P/bin/verbatrove reads P/share/verbatrove. The build tree:
// build/verbatrove reads build/share/verbatrove.
constexpr const char* data_folders[] = {"../share/verbatrove", "share/verbatrove"};

// The folder that holds the running executable, or -1.
int open_executable_folder()
{
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        return -1;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return -1;
    if (slash == path)
        ++slash;  // the root folder keeps its slash
    *slash = '\0';
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int open_data_folder()
{
    int executable_folder = open_executable_folder();
    if (executable_folder < 0)
        return -1;
    int data = -1;
    for (const char* folder : data_folders) {
        data = ::openat(executable_folder, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (data >= 0)
            break;
    }
    ::close(executable_folder);
    return data;
}

}  // namespace

Files program_files()
{
    return Files(AT_FDCWD, open_data_folder());
}

}  // namespace vt
