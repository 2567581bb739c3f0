#include "dictionary/guarded_map.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace vt {

namespace {

constexpr int guarded_slots = 32;

// The mapped regions, where the SIGBUS handler can reach them: a handler
// has no other way in. A slot is filled before it is marked used and
// emptied after it is marked free, so the handler only reads whole ones.
struct GuardedRegions {
    const char* volatile start[guarded_slots];
    volatile std::size_t length[guarded_slots];
    volatile sig_atomic_t used[guarded_slots];
    volatile sig_atomic_t cut[guarded_slots];
    int count;
    struct sigaction previous;
};
GuardedRegions regions;

extern "C" void map_zeros_over_cut_page(int signal_number, siginfo_t* info, void*)
{
    auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (int i = 0; i < guarded_slots; ++i) {
        auto start = reinterpret_cast<std::uintptr_t>(regions.start[i]);
        if (!regions.used[i] || address < start || address - start >= regions.length[i])
            continue;
        auto page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* page = reinterpret_cast<void*>(address & ~(page_size - 1));
        if (::mmap(page, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            regions.cut[i] = 1;
            return;  // the read is made again, of zeros
        }
    }
    // Not a guarded file's page: the signal does what it always did.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

int take_slot(const char* data, std::size_t size)
{
    int slot = 0;
    while (slot < guarded_slots && regions.used[slot])
        ++slot;
    if (slot == guarded_slots)
        return -1;
    regions.start[slot] = data;
    regions.length[slot] = size;
    regions.cut[slot] = 0;
    regions.used[slot] = 1;
    if (regions.count++ == 0) {
        struct sigaction action = {};
        action.sa_sigaction = map_zeros_over_cut_page;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &regions.previous);
    }
    return slot;
}

void free_slot(int slot)
{
    regions.used[slot] = 0;
    if (--regions.count == 0)
        ::sigaction(SIGBUS, &regions.previous, nullptr);
}

}  // namespace

GuardedMap::GuardedMap(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        auto size = static_cast<std::size_t>(info.st_size);
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            slot_ = take_slot(static_cast<const char*>(data), size);
            if (slot_ < 0) {
                ::munmap(data, size);
            } else {
                // Searched in a few places: read-ahead around each would
                // pull in megabytes from a cold disk for a few pages wanted.
                ::madvise(data, size, MADV_RANDOM);
                data_ = static_cast<const char*>(data);
                size_ = size;
            }
        }
    }
    ::close(fd);
}

GuardedMap::~GuardedMap()
{
    release();
}

void GuardedMap::release()
{
    if (data_ == nullptr)
        return;
    free_slot(slot_);
    ::munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    slot_ = -1;
}

GuardedMap::GuardedMap(GuardedMap&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      slot_(std::exchange(other.slot_, -1))
{
}

GuardedMap& GuardedMap::operator=(GuardedMap&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

bool GuardedMap::cut() const
{
    return slot_ >= 0 && regions.cut[slot_] != 0;
}

}  // namespace vt
