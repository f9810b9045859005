// The home screen's server installation through SteamCMD.
#include "app/home_page.h"

void MyHomePage::_runSteamCMD()
{
    // The install workflow comes with its own change.
}
