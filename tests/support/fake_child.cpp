// A small child process for the tests. It writes its arguments to the file named
// by FAKE_CHILD_ARGS_FILE (each argument followed by a NUL byte), copies the file
// named by FAKE_CHILD_OUTPUT_FILE to its standard output, writes some noise to
// its standard error and exits with FAKE_CHILD_EXIT_CODE (0 by default).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
#ifdef _WIN32
    // The output is copied byte for byte: the C runtime's text mode would turn
    // each "\n" into "\r\n", and a scripted "\r\n" into "\r\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (const char *argsFile = std::getenv("FAKE_CHILD_ARGS_FILE")) {
        std::ofstream out(argsFile, std::ios::binary | std::ios::trunc);
        for (int i = 1; i < argc; ++i) {
            out << argv[i];
            out.put('\0');
        }
    }
    if (const char *outputFile = std::getenv("FAKE_CHILD_OUTPUT_FILE")) {
        std::ifstream in(outputFile, std::ios::binary);
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
    }
    std::fputs("noise on standard error\n", stderr);
    const char *exitCode = std::getenv("FAKE_CHILD_EXIT_CODE");
    return exitCode ? std::atoi(exitCode) : 0;
}
