#pragma once

#include "preferences/server_settings.h"

class PreferenceStore;
class QPushButton;
class QWidget;

// Brings back the notice before Run Server for server `id`, at once: shown only
// while the host has turned that notice off.
QPushButton *runServerNoticeButton(PreferenceStore &store, ServerId id, QWidget *parent);
