/*
 * Stacks the title bar, the path row and the warning banner in the layout, in that order, and
 * returns the two widgets the screen goes on using. They belong to `view` or to its title bar, so
 * the returned pointers are valid no longer than those live.
 */
#include "game_config/settings_file_header.h"

#include "ui/elided_path_label.h"
#include "ui/guard_banner.h"
#include "ui/title_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

SettingsFileHeader addSettingsFileHeader(QWidget &view, QVBoxLayout &layout, const QString &title,
                                         const QString &restoreTooltip, const QString &filePath,
                                         std::function<void()> leave, std::function<void()> restore)
{
    SettingsFileHeader header;
    auto *titleBar = new TitleBar(title, TitleBar::Back::Shown, &view);
    // Cuts the connections from the button to the bar itself before `leave` is attached; otherwise
    // a click would run the bar's own handler as well.
    QObject::disconnect(titleBar->backButton(), &QToolButton::clicked, titleBar, nullptr);
    QObject::connect(titleBar->backButton(), &QToolButton::clicked, &view, std::move(leave));
    header.restoreButton = new QToolButton(titleBar);
    header.restoreButton->setObjectName(QStringLiteral("restoreButton"));
    header.restoreButton->setText(QCoreApplication::translate("SettingsFileHeader", "Restore…"));
    header.restoreButton->setToolTip(restoreTooltip);
    header.restoreButton->setAutoRaise(true);
    QObject::connect(header.restoreButton, &QToolButton::clicked, &view, std::move(restore));
    titleBar->addAction(header.restoreButton);
    layout.addWidget(titleBar);

    auto *path = new ElidedPathLabel(&view);
    path->setObjectName(QStringLiteral("filePath"));
    path->setContentsMargins(16, 0, 16, 4);
    // Changes the shown form alone: on Windows, C:/a/b.ini appears with backslashes.
    path->setPath(QDir::toNativeSeparators(filePath));
    layout.addWidget(path);

    header.guardArea = new GuardBanner(&view);
    layout.addWidget(header.guardArea);
    return header;
}
