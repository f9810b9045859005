/*
 * Shows one install from start to end: a title, a bar with the current step, and finally a text
 * that says how it went and what to do next. An install goes through begin, then showProgress for
 * each report, then showEnd. The last report is kept in m_progress, because an end without a
 * failure does not yet mean that the server is installed; showEnd and endText decide by both. The
 * final report therefore has to arrive before showEnd.
 */
#include "app/install_progress_view.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A free function has no tr of its own, so the words are looked up in the view's translation
// context. A stage without a case here gives an empty text.
QString stageWords(const InstallProgress &progress)
{
    switch (progress.stage) {
    case InstallProgress::Stage::Starting:
        return InstallProgressView::tr("Starting SteamCMD");
    case InstallProgress::Stage::FetchingSteamCmd:
        return InstallProgressView::tr("Installing SteamCMD");
    case InstallProgress::Stage::UpdatingSteamCmd:
        return InstallProgressView::tr("Updating SteamCMD");
    case InstallProgress::Stage::Downloading:
        return InstallProgressView::tr("Downloading");
    case InstallProgress::Stage::Verifying:
        return InstallProgressView::tr("Verifying");
    case InstallProgress::Stage::Committing:
        return InstallProgressView::tr("Committing");
    case InstallProgress::Stage::Preallocating:
        return InstallProgressView::tr("Allocating disk space");
    case InstallProgress::Stage::OtherState:
        // SteamCMD's own words: it names states that come and go with its versions.
        return QString::fromStdString(progress.state);
    case InstallProgress::Stage::Installed:
        return InstallProgressView::tr("Installed");
    case InstallProgress::Stage::Failed:
        return InstallProgressView::tr("Failed");
    }
    return {};
}

// Whole percents: a bar that shows 42.17 % moves in steps too small to read.
int wholePercent(double percent) { return static_cast<int>(std::floor(percent)); }

}  // namespace

InstallProgressView::InstallProgressView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("installProgress"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("installProgressBar"));
    // Matches the whole percents that showProgress sets.
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(true);
    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("installOutcome"));
    m_outcome->setWordWrap(true);
    // Selectable, so that the user can copy a failure's reason.
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_title);
    layout->addWidget(m_bar);
    layout->addWidget(m_outcome);
    setVisible(false);
}

void InstallProgressView::begin(const QString &serverName)
{
    m_title->setText(tr("Install of %1").arg(serverName));
    m_outcome->clear();
    m_outcome->setVisible(false);
    m_bar->setVisible(true);
    // Cleared here because showProgress leaves the bar's value alone when a report has no percent;
    // the last install's value would otherwise remain.
    m_bar->setValue(0);
    // Also replaces the m_progress of the install before. An Installed stage left over from it
    // would let showEnd announce success for a run that never got there.
    showProgress({});
    setVisible(true);
}

void InstallProgressView::showProgress(const InstallProgress &progress)
{
    m_progress = progress;
    const QString words = stageWords(progress);
    if (!progress.percent) {
        // Where no step says how far it is, the bar stays where it was and says what runs.
        m_bar->setFormat(words);
        return;
    }
    // Rounded down, so 99.9 gives 99 and the bar is full only at 100. A report of 42.17 while
    // downloading reads "Downloading 42 %".
    const int percent = wholePercent(*progress.percent);
    m_bar->setValue(percent);
    m_bar->setFormat(tr("%1 %2 %").arg(words).arg(percent));
}

void InstallProgressView::showEnd(const InstallEnd &end)
{
    // Both are needed: SteamCMD may end without a failure before reaching the Installed stage. The
    // bar stays only for a finished install; otherwise the outcome text stands alone.
    const bool installed = end && m_progress.stage == InstallProgress::Stage::Installed;
    m_bar->setVisible(installed);
    m_outcome->setText(endText(end));
    m_outcome->setVisible(true);
}

// Looks at the failure first, and only for an end without one at the last stage reported. Each
// text names the next step, either in words added here or in the reason itself.
QString InstallProgressView::endText(const InstallEnd &end) const
{
    if (!end) {
        switch (end.failure().kind) {
        case InstallFailure::Refused:
        case InstallFailure::Cancelled:
            // Their reasons say what to do next already.
            return end.failure().reason;
        case InstallFailure::SteamCmdNotFetched:
            return tr("SteamCMD could not be downloaded: %1\nCheck this PC's internet connection, proxy and "
                      "firewall, then press Install Server again.")
                .arg(end.failure().reason);
        case InstallFailure::Failed:
            // Leaves the switch for the general text below it.
            break;
        }
        return tr("The install failed: %1\nPress Install Server to try again.").arg(end.failure().reason);
    }
    switch (m_progress.stage) {
    case InstallProgress::Stage::Installed:
        return tr("Installed: press Run Server to start it.");
    // Here the run itself ended without a failure, but its last report was one, so the text quotes
    // the state that report carried.
    case InstallProgress::Stage::Failed:
        return tr("The install failed: SteamCMD says \"%1\"\nCheck that the server's drive has enough free space "
                  "and that this PC is online, then press Install Server again: it goes on "
                  "from what was downloaded.")
            .arg(QString::fromStdString(m_progress.state));
    // Any other last stage means that the run stopped partway. If it ended with 0 while still
    // verifying, the text starts "SteamCMD ended (0)" and sends the user to the console.
    default:
        break;
    }
    return tr("SteamCMD ended (%1) without saying that the server is installed.\nRead its last lines in the "
              "console, then press Install Server again.")
        .arg(end.value());
}
