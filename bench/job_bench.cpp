// Whole-job benchmark: how much slower than reading the file is a template
// run, as the player starts it?
//
// Every figure is a whole process, start-up and exit included, timed from
// fork to wait4 on the steady clock: (a) the plain scan (bench_scan: read
// the file, count its lines), (b) the template run "tavelin -pw x REPORT"
// with the template written to a file, (c) the load alone (bench_load_bench
// --load-only: the report and the databases, no template). Each runs once to
// warm the page cache and the binary, then five times, and the fastest run
// counts, since a run that waited for a busy processor says nothing about
// the program. The peak memory is the template run's ru_maxrss; the time of
// writing the template is the run's minus the load's, set per megabyte of
// template against the load's per megabyte of report. tavelin's own timing
// line of the template phase is printed beside it.
//
//   bench_job_bench tavelin bench_scan bench_load_bench report.cr cfgdir workdir
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RunResult {
    double seconds = 0;
    long peakKilobytes = 0;
};

// One child with stdout and stderr sent to the given files; a failed child
// ends the benchmark, since its time would mean nothing.
RunResult runOnce(const std::vector<std::string>& args, const std::string& out,
                  const std::string& err) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0) _exit(127);
        dup2(o, 1);
        dup2(e, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("wait4");
        std::exit(1);
    }
    RunResult r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s endete mit Status %d\n", args[0].c_str(), status);
        std::exit(1);
    }
    return r;
}

// A warm-up run, then the fastest of five; the peak memory is the largest.
RunResult best(const std::vector<std::string>& args, const std::string& out,
               const std::string& err) {
    RunResult r = runOnce(args, out, err);
    RunResult b{1e30, r.peakKilobytes};
    for (int pass = 0; pass < 5; ++pass) {
        r = runOnce(args, out, err);
        if (r.seconds < b.seconds) b.seconds = r.seconds;
        if (r.peakKilobytes > b.peakKilobytes) b.peakKilobytes = r.peakKilobytes;
    }
    return b;
}

long long fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The seconds of tavelin's timing line of the template phase: the line after
// "erzeuge Zugtavelin(n)..." reads "(0.60 sek.)". Negative when absent.
double templatePhaseSeconds(const std::string& errFile) {
    std::ifstream in(errFile);
    std::string line;
    bool seen = false;
    while (std::getline(in, line)) {
        if (line.find("erzeuge Zugtavelin") != std::string::npos) {
            seen = true;
            continue;
        }
        if (seen && !line.empty() && line[0] == '(') return std::atof(line.c_str() + 1);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "Aufruf: bench_job_bench <tavelin> <bench_scan> <bench_load_bench> "
                     "<report.cr> <Konfigurationsverzeichnis> <Arbeitsverzeichnis>\n");
        return 2;
    }
    const std::string tavelin = argv[1], scanner = argv[2], loader = argv[3], report = argv[4],
                      cfg = argv[5], work = argv[6];
    const std::string templ = work + "/template.txt", err = work + "/stderr.txt",
                      null = "/dev/null";

    RunResult scan = best({scanner, report}, null, null);
    RunResult load = best({loader, "--load-only", report, cfg}, null, null);
    RunResult job = best({tavelin, "-pw", "x", report}, templ, err);
    double phase = templatePhaseSeconds(err);

    const double mb = 1024.0 * 1024.0;
    const double inMb = static_cast<double>(fileSize(report)) / mb;
    const double outMb = static_cast<double>(fileSize(templ)) / mb;
    const double writing = job.seconds - load.seconds;
    std::printf("report          %.1f MB\n", inMb);
    std::printf("template        %.2f MB\n", outMb);
    std::printf("plain scan      %7.3f s\n", scan.seconds);
    std::printf("load alone      %7.3f s  %5.1f x the scan  (%.1f ms per input MB)\n",
                load.seconds, load.seconds / scan.seconds, 1000.0 * load.seconds / inMb);
    std::printf("whole job       %7.3f s  %5.1f x the scan  (%.1f ms per input MB)\n",
                job.seconds, job.seconds / scan.seconds, 1000.0 * job.seconds / inMb);
    std::printf("template        %7.3f s  job - load: %.1f ms per output MB (load: %.1f ms per "
                "input MB; ratio %.2f)\n",
                writing, 1000.0 * writing / outMb, 1000.0 * load.seconds / inMb,
                (writing / outMb) / (load.seconds / inMb));
    if (phase >= 0) std::printf("                 tavelin's own timing of the template phase: %.2f s\n", phase);
    std::printf("peak memory     %.1f MB  (%.2f x the file)\n",
                static_cast<double>(job.peakKilobytes) / 1024.0,
                static_cast<double>(job.peakKilobytes) / 1024.0 / inMb);
    return 0;
}
