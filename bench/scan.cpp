// The plain scan as a process of its own: read the file in large blocks and
// count its lines with memchr, nothing else. bench_job_bench times it as a
// whole process, start-up and exit included, to set the whole template run
// against the least a program reading the same file can take.
//
//   bench_scan file
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bench_scan <Datei>\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) return 1;
    std::vector<char> buffer(1 << 20);
    size_t lines = 0;
    for (;;) {
        size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        if (n == 0) break;
        const char* p = buffer.data();
        const char* end = p + n;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
            ++lines;
            ++p;
        }
    }
    std::fclose(f);
    std::printf("%zu\n", lines);
    return 0;
}
