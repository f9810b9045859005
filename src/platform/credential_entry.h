#pragma once

#include <QString>

// The key of the one password entry of `service` in the credential store.
//
// The Secret Service files each entry under its service, so there the key is
// just the entry's own name. Windows Credential Manager names an entry by its
// key alone, in one list shared by every program of the user, so there the key
// carries the service: "Harbrix/password" is Harbrix's own and no other
// program's "password".
QString credentialEntryKey(const QString &service);
