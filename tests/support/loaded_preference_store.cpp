/*
 * Blocks until the shared store hands over its pointer, running the event loop meanwhile, and
 * throws when 20 seconds pass without one.
 */
#include "support/loaded_preference_store.h"

#include "preferences/shared_preference_store.h"

#include <QTest>

#include <stdexcept>

PreferenceStore &loadedPreferenceStore()
{
    PreferenceStore *store = nullptr;
    QObject context;
    SharedPreferenceStore::instance().obtain(&context, [&store](PreferenceStore *loaded) { store = loaded; });
    if (!QTest::qWaitFor([&store] { return store != nullptr; }, 20000))
        throw std::runtime_error("the preference store did not load");
    return *store;
}
