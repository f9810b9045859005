#include "game_config/seed_settings.h"

#include <QFile>

const IniDocument &seedSettings()
{
    static const IniDocument document = [] {
        QFile resource(kSeedSettingsResource);
        if (!resource.open(QIODevice::ReadOnly))
            return IniDocument();
        try {
            return IniDocument::parse(resource.readAll().toStdString());
        } catch (const IniError &) {
            return IniDocument();
        }
    }();
    return document;
}
