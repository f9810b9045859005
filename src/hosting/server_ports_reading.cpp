/*
 * Gathers the ports of the stored servers but one. The stored ports are taken at once, then each
 * server's settings file is read for its remote console port, and the answers fill in one shared
 * record. The answer that brings the count of open reads to zero hands the list over.
 */
#include "hosting/server_ports_reading.h"

#include "hosting/remote_console_port.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "server/server_command_line.h"

#include <memory>
#include <string>
#include <utility>

namespace {

// The servers read so far, shared by the reads of their files.
struct PortsReading {
    std::vector<ServerPorts> ports;
    std::size_t unanswered = 0;
    std::function<void(std::vector<ServerPorts>)> done;
};

}  // namespace

void readOtherServerPorts(const SettingsService &settings, ServerId except, QObject *context,
                          std::function<void(std::vector<ServerPorts>)> done)
{
    const std::vector<ServerId> ids = settings.serverIds();
    const std::vector<ServerPorts> stored = storedServerPorts(settings);
    auto reading = std::make_shared<PortsReading>();
    reading->done = std::move(done);
    std::vector<std::string> installDirs;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == except)
            continue;
        // Both lists grow together, so an index means the same server in each: with three servers
        // and the second excepted, ports[1] is stored[2].
        reading->ports.push_back(stored[i]);
        installDirs.push_back(effectiveInstallDir(settings.server(ids[i]).appInstallDir(), settings.commandPath()));
    }
    // Set to the full count before the first read, so that an early answer cannot bring it to zero
    // while others are still to be asked.
    reading->unanswered = installDirs.size();
    // Answered later all the same, so that the caller never meets `done` before it has returned.
    if (installDirs.empty()) {
        QMetaObject::invokeMethod(
            context, [reading] { reading->done({}); }, Qt::QueuedConnection);
        return;
    }
    for (std::size_t i = 0; i < installDirs.size(); ++i)
        readRemoteConsolePort(installDirs[i], context, [reading, i](std::optional<std::uint16_t> port) {
            reading->ports[i].rconPort = port;
            if (--reading->unanswered == 0)
                reading->done(std::move(reading->ports));
        });
}
