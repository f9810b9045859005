#pragma once

class Notifications;
class ProcessRegistry;
class TrayKeeper;

// Starts the notifications of the servers in `registry`, as the host's
// settings and the webhook kept in the credential store say, and again each
// time either is saved; the desktop's go to `tray`'s icon. They live as long as the registry.
Notifications &startNotifications(ProcessRegistry &registry, TrayKeeper &tray);
