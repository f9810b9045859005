#pragma once

class Notifications;
class ProcessRegistry;
class QWidget;
class UsageSampler;

// Starts looking at the running servers in `registry` for their rows: often
// while `window` is on the screen, seldom while it is hidden or minimised,
// with the warnings' lines as the settings say at each look and the players
// `notifications` watches (which it watches for as long as the sampler lives).
// It lives as long as the registry.
UsageSampler &startUsageSampling(ProcessRegistry &registry, Notifications &notifications, QWidget &window);
