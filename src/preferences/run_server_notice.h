#pragma once

#include "preferences/server_settings.h"

class PreferenceStore;

// The notice before Run Server says what players on the internet need (the
// router's port forwarding); a host who has set that up may turn it off, for
// each server on its own, and bring it back from the Settings screen.
bool runServerNoticeHidden(const PreferenceStore &store, ServerId id);
void setRunServerNoticeHidden(PreferenceStore &store, ServerId id, bool hidden);
