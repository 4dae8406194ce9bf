// The heap prefaulter; see memory_prefaulter.h.
#include "output/memory_prefaulter.h"

#include <chrono>
#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tavelin {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
#define TAVELIN_CAN_PREFAULT 1

// glibc's documented step for growing the heap, set back when loading ends.
constexpr size_t kDefaultTopPad = 128 * 1024;

// The program break as the kernel keeps it; the C library's copy may be
// changed by the loading thread at the same moment.
uintptr_t programBreak() {
    return static_cast<uintptr_t>(syscall(SYS_brk, 0));
}

uintptr_t pageStart(uintptr_t address) {
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return address & ~(page - 1);
}

bool kernelPopulates() {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) return false;
    const bool populated = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    munmap(probe, page);
    return populated;
}
#else
#define TAVELIN_CAN_PREFAULT 0
#endif

}  // namespace

bool MemoryPrefaulter::supported() {
#if TAVELIN_CAN_PREFAULT
    // The sanitizers' allocator keeps its own mappings: the break never moves.
    static const bool answer =
        !kSanitized && std::thread::hardware_concurrency() >= 2 && kernelPopulates();
    return answer;
#else
    return false;
#endif
}

MemoryPrefaulter::MemoryPrefaulter() {
#if TAVELIN_CAN_PREFAULT
    if (!supported()) return;
    mallopt(M_TOP_PAD, static_cast<int>(kGrowthStep));
    // Signals (the quit key among them) stay with the main thread.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        // The break is taken here: the loader may grow the heap before
        // the helper's first look.
        const uintptr_t start = pageStart(programBreak());
        helper_ = std::thread([this, start] { watch(start); });
    } catch (...) {
        // No thread to spare: load without help.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (!helper_.joinable()) mallopt(M_TOP_PAD, static_cast<int>(kDefaultTopPad));
#endif
}

MemoryPrefaulter::~MemoryPrefaulter() {
    if (!helper_.joinable()) return;
    stop_.store(true, std::memory_order_relaxed);
    helper_.join();
#if TAVELIN_CAN_PREFAULT
    mallopt(M_TOP_PAD, static_cast<int>(kDefaultTopPad));
#endif
}

void MemoryPrefaulter::watch([[maybe_unused]] uintptr_t start) {
#if TAVELIN_CAN_PREFAULT
    uintptr_t mapped = start;
    while (!stop_.load(std::memory_order_relaxed)) {
        const uintptr_t end = pageStart(programBreak());
        if (end <= mapped) {
            mapped = end;  // the heap was given back, or did not grow
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            continue;
        }
        // One step at a time, so that the end of the load need not wait.
        const uintptr_t to = end - mapped > kGrowthStep ? mapped + kGrowthStep : end;
        if (madvise(reinterpret_cast<void*>(mapped), to - mapped, MADV_POPULATE_WRITE) != 0 &&
            errno != ENOMEM && errno != EINTR && errno != EAGAIN) {
            return;  // the kernel refuses: nothing more to gain
        }
        mapped = to;  // ENOMEM: the heap shrank meanwhile; the next pass sees it
    }
#endif
}

}  // namespace tavelin
