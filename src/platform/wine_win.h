#pragma once

// Whether this Windows program runs under Wine, which lacks a few of the
// system's facilities (pseudo consoles that processes attach to, the owning
// process of a listening socket). Windows builds only.
bool runningUnderWine();
