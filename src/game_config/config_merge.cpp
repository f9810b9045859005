#include "game_config/config_merge.h"

void mergeBaseConfigWithUserConfig(const IniDocument &base, IniDocument &user)
{
    for (const std::string &section : base.sectionNames()) {
        if (!user.containsSection(section))
            user.insertSection(section);
        const std::vector<std::string> keys = base.keysOf(section).value();
        for (const std::string &key : keys) {
            if (!user.hasKey(section, key))
                user.setValues(section, key, base.valuesOf(section, key).value());
        }
    }
}
