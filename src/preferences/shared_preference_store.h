#pragma once

#include <QObject>

#include <functional>

class PreferenceStore;

// Hands out the process's one preference store. The first request loads it;
// requests made while that load runs wait for it; later ones get the same instance.
class SharedPreferenceStore final : public QObject {
    Q_OBJECT

public:
    static SharedPreferenceStore &instance();

    // Calls `ready` on the event loop with the store, or with nullptr when it could not be
    // loaded. Nothing is called once `context` is gone.
    void obtain(QObject *context, std::function<void(PreferenceStore *)> ready);
};
