#pragma once

#include "preferences/server_settings.h"
#include "server/port_conflicts.h"

#include <QObject>

#include <functional>
#include <vector>

class SettingsService;

// Reads, without waiting, the ports of every stored server but `except`, by
// name in the order of the list: the game port it is started on and the port
// its GameUserSettings.ini gives its remote console (nothing while that is off
// or the file cannot be read). `done` gets them once every server's file has
// been read, while `context` lives.
void readOtherServerPorts(const SettingsService &settings, ServerId except, QObject *context,
                          std::function<void(std::vector<ServerPorts>)> done);
