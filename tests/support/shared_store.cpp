#include "support/shared_store.h"

#include "preferences/shared_preference_store.h"

#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

PreferenceStore &sharedStore()
{
    PreferenceStore *store = nullptr;
    QObject context;
    SharedPreferenceStore::instance().obtain(&context, [&store](PreferenceStore *loaded) { store = loaded; });
    if (!QTest::qWaitFor([&store] { return store != nullptr; }, 5000))
        throw std::runtime_error("the preference store did not load");
    return *store;
}
