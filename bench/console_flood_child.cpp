// Floods its standard output for the console benchmark: `large` writes 64 MiB in
// 64 KiB writes, `lines` writes 1,000,000 short lines of 67 bytes one by one,
// `steamcmd` writes 100 MB of SteamCMD's progress lines as its C library
// buffers them (4 KiB writes).
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void writeAll(const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "steamcmd") == 0) {
        std::string buffer;
        for (long long done = 0; done < 100'000'000;) {
            char line[128];
            const int size = std::snprintf(line, sizeof line,
                                           " Update state (0x61) downloading, progress: %5.2f (%lld / 12165432123)\n",
                                           static_cast<double>(done) / 1e6, done * 121);
            buffer.append(line, static_cast<std::size_t>(size));
            done += size;
            if (buffer.size() >= 4096) {
                writeAll(buffer.data(), buffer.size());
                buffer.clear();
            }
        }
        writeAll(buffer.data(), buffer.size());
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "lines") == 0) {
        std::string line(66, 'x');
        line += '\n';
        for (int i = 0; i < 1'000'000; ++i)
            writeAll(line.data(), line.size());
        return 0;
    }
    std::string block(64 * 1024, 'y');
    for (std::size_t i = 99; i < block.size(); i += 100)
        block[i] = '\n';
    for (int i = 0; i < 1024; ++i)
        writeAll(block.data(), block.size());
    return 0;
}
