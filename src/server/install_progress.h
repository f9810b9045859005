#pragma once

#include <optional>
#include <string>

// Where an install of the server stands, as far as its own steps and
// SteamCMD's lines tell: the step under way and how far it is.
struct InstallProgress {
    enum class Stage {
        // Nothing read yet that says where the install stands.
        Starting,
        // steamcmd.zip is downloaded and unpacked.
        FetchingSteamCmd,
        // SteamCMD brings itself up to date before it does what it was asked.
        UpdatingSteamCmd,
        Downloading,
        Verifying,
        Committing,
        Preallocating,
        // SteamCMD named a state of the update that has no stage of its own; `state` holds its words.
        OtherState,
        // SteamCMD said the server is fully installed.
        Installed,
        // SteamCMD said the update failed; `state` holds its words.
        Failed,
    };

    Stage stage = Stage::Starting;
    // How far the stage is, 0 to 100; none where it does not say.
    std::optional<double> percent;
    // SteamCMD's own words for the state, where the stage alone does not say it.
    std::string state;

    bool operator==(const InstallProgress &) const = default;
};
