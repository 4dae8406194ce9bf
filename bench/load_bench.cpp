// Load benchmark: how much slower than reading the bytes is a full load?
//
// In one process and on the same file it times (a) a plain scan that reads
// the file in large blocks and counts its lines with memchr, and (b) the
// full load of the report and the region and unit databases, then prints
// both times, their ratio, the time per megabyte, how the load splits into
// reading and building the databases, and the peak resident memory against
// the file size. The scan runs once to bring the file into the page cache
// and then five times, and the fastest of those five counts: a scan that
// happened to wait for the disk or for a busy processor would make the
// load look better than it is. The load runs with the heap prefaulter, as
// a normal run does. The configuration comes from --cfgpath
// (default: data/ of the source tree) like a normal run.
//
// With --load-only it skips the scan and prints nothing: bench_job_bench
// times that as a whole process, the load of a template run without the
// template.
//
//   bench_load_bench [--load-only] report.cr [cfgdir]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/config_paths.h"
#include "output/memory_prefaulter.h"
#include "output/output_channel.h"
#include "output/settings.h"
#include "report/region_database.h"
#include "report/report_set.h"

namespace {

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: read every byte and count the lines, nothing else.
size_t plainScan(const char* path, size_t& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::vector<char> buffer(1 << 20);
    size_t lines = 0;
    bytes = 0;
    for (;;) {
        size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        if (n == 0) break;
        bytes += n;
        const char* p = buffer.data();
        const char* end = p + n;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
            ++lines;
            ++p;
        }
    }
    std::fclose(f);
    return lines;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const bool loadOnly = argc > 1 && std::strcmp(argv[1], "--load-only") == 0;
    if (loadOnly) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: bench_load_bench [--load-only] <report.cr> [Konfigurationsverzeichnis]\n");
        return 2;
    }
    std::string cfgDir = argc > 2 ? argv[2] : std::string(TAVELIN_BENCH_DATA_DIR);
    using namespace tavelin;
    settings().switches.add(Switch::NoWarnings);
    createStandardChannels(stdout, stderr);
    setConfigurationPath(composeConfigurationPath(cfgDir, "", "tavelin"));

    size_t bytes = 0;
    size_t lines = loadOnly ? 0 : plainScan(argv[1], bytes);
    double scan = 0;
    for (int pass = 0; pass < (loadOnly ? 0 : 5); ++pass) {
        auto t0 = std::chrono::steady_clock::now();
        plainScan(argv[1], bytes);
        double s = seconds(t0);
        if (pass == 0 || s < scan) scan = s;
    }
    long rssBefore = peakResidentKilobytes();

    auto t1 = std::chrono::steady_clock::now();
    ReadOutcome outcome;
    {
        MemoryPrefaulter prefaulter;
        outcome = readReport(argv[1]);
    }
    if (!outcome.report) {
        std::fprintf(stderr, "Report konnte nicht gelesen werden: %s\n", argv[1]);
        return 1;
    }
    double read = seconds(t1);
    auto t2 = std::chrono::steady_clock::now();
    {
        MemoryPrefaulter prefaulter;
        buildDatabases(newestTurn(), reportPointers());
    }
    double databases = seconds(t2);
    double load = seconds(t1);
    long rss = peakResidentKilobytes();
    if (loadOnly) return 0;

    double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("file            %.1f MB, %zu lines\n", megabytes, lines);
    std::printf("plain scan      %.3f s\n", scan);
    std::printf("full load       %.3f s  (%.1f x the scan, %.1f ms per MB)\n", load, load / scan,
                1000.0 * load / megabytes);
    std::printf("  of which       %.3f s reading the report, %.3f s building the databases\n", read,
                databases);
    std::printf("peak memory     %.1f MB  (%.2f x the file; %.1f MB before the load)\n",
                static_cast<double>(rss) / 1024.0,
                static_cast<double>(rss) * 1024.0 / static_cast<double>(bytes),
                static_cast<double>(rssBefore) / 1024.0);
    return 0;
}
