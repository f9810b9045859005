#include "support/zip_builder.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QFile>

#include <zlib.h>

#include <gtest/gtest.h>

QByteArray makeZip(const QList<ZipEntry> &entries, bool stored)
{
    QByteArray archive;
    {
        QBuffer buffer(&archive);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate)) {
            ADD_FAILURE() << "cannot create a ZIP archive: " << zip.getZipError();
            return {};
        }
        for (const ZipEntry &entry : entries) {
            QuaZipNewInfo info(entry.name);
            const QFile::Permissions readable =
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
            info.setPermissions(entry.executable ? readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                                 : readable);
            QuaZipFile file(&zip);
            // Encryption needs the content's checksum in advance.
            const auto crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef *>(entry.content.constData()),
                                                        static_cast<uInt>(entry.content.size())));
            if (!file.open(QIODevice::WriteOnly, info, entry.password, crc, stored ? 0 : Z_DEFLATED)) {
                ADD_FAILURE() << "cannot add " << entry.name.toStdString() << ": " << file.getZipError();
                return {};
            }
            file.write(entry.content);
            file.close();
        }
        zip.close();
    }
    return archive;
}

QByteArray fakeChildProgram()
{
    QFile program(QStringLiteral(HARBRIX_FAKE_CHILD));
    if (!program.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read the fake child";
    return program.readAll();
}

QList<ZipEntry> steamCmdPackage()
{
    return {{"steamcmd.exe", fakeChildProgram(), true},
            {"package/", {}},
            {"package/steam_cmd_win32.manifest", "manifest"},
            {"public/steambootstrapper_english.txt", "bootstrapper texts"}};
}
