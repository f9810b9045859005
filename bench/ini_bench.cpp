// Measures IniDocument::parse and toText on one file, in memory. Prints one JSON
// object; bench/compare.py runs it next to Python's configparser.
//
//   ini_bench speed <file> <iterations>   seconds spent parsing and writing
//   ini_bench memory <file>               peak memory of one read, parse and write
#include "ini_file/ini_document.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <time.h>

namespace {

std::string readFile(const char *path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        std::cerr << "cannot read " << path << '\n';
        std::exit(2);
    }
    std::string content(static_cast<std::size_t>(file.tellg()), '\0');
    file.seekg(0);
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    return content;
}

// A field of /proc/self/status in bytes, such as "VmRSS" or "VmHWM" (peak).
long long statusBytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return -1;
}

// CPU time of this process, kernel time included: the machine may be shared,
// and waiting for a core is no part of the work.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int speed(const char *path, int iterations)
{
    const std::string text = readFile(path);
    std::size_t checksum = IniDocument::parse(text).toText().size();  // warm-up

    double parsing = 0;
    double writing = 0;
    for (int i = 0; i < iterations; ++i) {
        const double start = cpuSeconds();
        const IniDocument document = IniDocument::parse(text);
        const double parsed = cpuSeconds();
        checksum += document.toText().size();
        writing += cpuSeconds() - parsed;
        parsing += parsed - start;
    }
    std::printf("{\"bytes\": %zu, \"iterations\": %d, \"parse_seconds\": %.6f, \"write_seconds\": %.6f, "
                "\"checksum\": %zu}\n",
                text.size(), iterations, parsing, writing, checksum);
    return 0;
}

int memory(const char *path)
{
    const long long baseline = statusBytes("VmRSS");
    const std::string text = readFile(path);
    const IniDocument document = IniDocument::parse(text);
    const std::string written = document.toText();
    const long long peak = statusBytes("VmHWM");
    std::printf("{\"bytes\": %zu, \"peak_bytes\": %lld, \"written_bytes\": %zu}\n", text.size(), peak - baseline,
                written.size());
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "speed" && argc == 4)
        return speed(argv[2], std::atoi(argv[3]));
    if (mode == "memory" && argc == 3)
        return memory(argv[2]);
    std::cerr << "usage: ini_bench speed <file> <iterations> | ini_bench memory <file>\n";
    return 2;
}
