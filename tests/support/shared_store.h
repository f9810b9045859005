#pragma once

class PreferenceStore;

// The process's shared preference store, waited for on the event loop.
PreferenceStore &sharedStore();
