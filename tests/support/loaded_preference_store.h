#pragma once

class PreferenceStore;

// The process's preference store, once it has loaded.
PreferenceStore &loadedPreferenceStore();
