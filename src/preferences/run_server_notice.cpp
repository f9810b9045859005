#include "preferences/run_server_notice.h"

#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

bool runServerNoticeHidden(const PreferenceStore &store, ServerId id)
{
    return store.flag(serverKey(id, preference_keys::runServerNoticeHidden.name))
        .value_or(preference_keys::runServerNoticeHidden.defaultValue);
}

void setRunServerNoticeHidden(PreferenceStore &store, ServerId id, bool hidden)
{
    const std::string key = serverKey(id, preference_keys::runServerNoticeHidden.name);
    if (hidden)
        store.setFlag(key, true);
    else
        store.remove(key);
}
