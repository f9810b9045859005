/*
 * Shows the lines of a ConnectionCheck in a grid and passes the host's clicks back to it. The
 * check holds the state: its lineChanged signal leads to showLine, which redraws one row from it,
 * and finished leads to showBusy, which updates only what can be clicked. A fix button goes
 * through applyFix, and the outcome of a fix the check runs comes back by fixFinished into one
 * shared label. Check and dialog can end in either order.
 */
#include "app/connection_check_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// There is no default case, so a compiler can warn when an Item is added without a title; the
// empty string after the switch is for values outside the enumeration.
QString titleOf(ConnectionCheck::Item item)
{
    switch (item) {
    case ConnectionCheck::Item::Listening:
        return ConnectionCheckDialog::tr("The server listens");
    case ConnectionCheck::Item::Firewall:
        return ConnectionCheckDialog::tr("Windows Firewall lets it in");
    case ConnectionCheck::Item::Router:
        return ConnectionCheckDialog::tr("The router forwards it");
    case ConnectionCheck::Item::Build:
        return ConnectionCheckDialog::tr("The build matches the players'");
    case ConnectionCheck::Item::Finding:
        return ConnectionCheckDialog::tr("How to find it");
    }
    return {};
}

QString stateText(ConnectionCheck::State state)
{
    switch (state) {
    case ConnectionCheck::State::Checking:
        return ConnectionCheckDialog::tr("Checking…");
    case ConnectionCheck::State::Passed:
        return ConnectionCheckDialog::tr("Passed");
    case ConnectionCheck::State::Failed:
        return ConnectionCheckDialog::tr("Failed");
    case ConnectionCheck::State::CouldNotTell:
        return ConnectionCheckDialog::tr("Could not tell");
    }
    return {};
}

// None gives an empty text, which is not seen because showLine hides the button for it.
QString fixText(ConnectionCheck::Fix fix)
{
    switch (fix) {
    case ConnectionCheck::Fix::AllowInFirewall:
        return ConnectionCheckDialog::tr("Allow in Windows Firewall");
    case ConnectionCheck::Fix::ForwardOnRouter:
        return ConnectionCheckDialog::tr("Forward on the Router");
    case ConnectionCheck::Fix::RemoveForward:
        return ConnectionCheckDialog::tr("Remove");
    case ConnectionCheck::Fix::InstallServer:
        return ConnectionCheckDialog::tr("Install Server");
    case ConnectionCheck::Fix::CopyJoinDetails:
        return ConnectionCheckDialog::tr("Copy Join Details");
    case ConnectionCheck::Fix::None:
        break;
    }
    return {};
}

// The state's name for tests and style: "passed", "failed", ...
QString stateName(ConnectionCheck::State state)
{
    // Left untranslated, unlike stateText, so that a match on it holds whatever the language.
    switch (state) {
    case ConnectionCheck::State::Checking:
        return QStringLiteral("checking");
    case ConnectionCheck::State::Passed:
        return QStringLiteral("passed");
    case ConnectionCheck::State::Failed:
        return QStringLiteral("failed");
    case ConnectionCheck::State::CouldNotTell:
        return QStringLiteral("couldNotTell");
    }
    return {};
}

}  // namespace

ConnectionCheckDialog::ConnectionCheckDialog(ConnectionCheck &check, QWidget *parent)
    : QDialog(parent), m_check(&check), m_fixResult(new QLabel(this)),
      m_checkAgain(new QPushButton(tr("Check Again"), this))
{
    setObjectName(QStringLiteral("connectionCheckDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The rows must exist before connectCheck fills them, and the signals must be connected before
    // start, or early changes would be missed.
    setupLayout();
    connectCheck();
    m_check->start();
    setWindowTitle(tr("Check Connection: %1").arg(check.serverName()));
}

ConnectionCheckDialog::~ConnectionCheckDialog()
{
    // Null when the check was destroyed first, which is also what closes the dialog then.
    if (m_check)
        m_check->releaseWhenIdle();
}

void ConnectionCheckDialog::setupLayout()
{
    auto *grid = new QGridLayout;
    for (std::size_t i = 0; i < ConnectionCheck::kItems; ++i) {
        // Relies on the items being numbered from 0 without gaps; showLine finds the row in m_rows
        // by the same number.
        const auto item = ConnectionCheck::Item(i);
        auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(titleOf(item).toHtmlEscaped()), this);
        Row row{new QLabel(this), new QLabel(this), new QLabel(this), new QPushButton(this)};
        row.state->setObjectName(QStringLiteral("connectionState%1").arg(i));
        row.finding->setObjectName(QStringLiteral("connectionFinding%1").arg(i));
        row.advice->setObjectName(QStringLiteral("connectionAdvice%1").arg(i));
        row.fix->setObjectName(QStringLiteral("connectionFix%1").arg(i));
        for (QLabel *label : {row.finding, row.advice}) {
            label->setWordWrap(true);
            // Findings and advice are shown literally, so a < in them is not taken for markup.
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        const int line = int(i) * 3;
        grid->addWidget(row.state, line, 0);
        grid->addWidget(title, line, 1);
        grid->addWidget(row.fix, line, 2);
        grid->addWidget(row.finding, line + 1, 1, 1, 2);
        grid->addWidget(row.advice, line + 2, 1, 1, 2);
        connect(row.fix, &QPushButton::clicked, this, [this, item] { applyFix(item); });
        m_rows[i] = row;
    }
    grid->setColumnStretch(1, 1);
    m_fixResult->setWordWrap(true);
    m_fixResult->setObjectName(QStringLiteral("connectionFixResult"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role neither accepts nor rejects, so the dialog stays open and the click needs
    // its own connection.
    buttons->addButton(m_checkAgain, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(m_checkAgain, &QPushButton::clicked, this, [this] { m_check->start(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_fixResult);
    layout->addWidget(
        new QLabel(tr("The check reads this PC and asks your router; it sends nothing to the internet."), this));
    layout->addWidget(buttons);
    resize(720, 520);
}

void ConnectionCheckDialog::connectCheck()
{
    // The check can be destroyed while the dialog is open; without it there is nothing left to
    // show.
    connect(m_check, &QObject::destroyed, this, &QObject::deleteLater);
    connect(m_check, &ConnectionCheck::lineChanged, this, &ConnectionCheckDialog::showLine);
    connect(m_check, &ConnectionCheck::finished, this, &ConnectionCheckDialog::showBusy);
    connect(m_check, &ConnectionCheck::fixFinished, this, [this](ConnectionCheck::Item, const Result<Done> &result) {
        m_fixResult->setText(result ? tr("Done.") : result.failure().reason);
    });
    // Fills the rows from what the check holds now, since the signals report only later changes.
    for (std::size_t i = 0; i < ConnectionCheck::kItems; ++i)
        showLine(ConnectionCheck::Item(i));
}

void ConnectionCheckDialog::showLine(ConnectionCheck::Item item)
{
    const ConnectionCheck::Line &line = m_check->line(item);
    const Row &row = m_rows[std::size_t(item)];
    row.state->setText(stateText(line.state));
    row.state->setProperty("state", stateName(line.state));
    row.finding->setText(line.finding);
    row.advice->setText(line.advice);
    row.advice->setVisible(!line.advice.isEmpty());
    row.fix->setText(fixText(line.fix));
    // No fix is offered while its line is being checked, as it would rest on the previous finding.
    row.fix->setVisible(line.fix != ConnectionCheck::Fix::None && line.state != ConnectionCheck::State::Checking);
    row.fix->setEnabled(!m_check->isBusy());
    m_checkAgain->setEnabled(!m_check->isBusy());
}

// While a check or a fix runs, its fixes wait: each acts on what the last check found.
void ConnectionCheckDialog::showBusy()
{
    for (const Row &row : m_rows)
        row.fix->setEnabled(!m_check->isBusy());
    m_checkAgain->setEnabled(!m_check->isBusy());
}

void ConnectionCheckDialog::applyFix(ConnectionCheck::Item item)
{
    switch (m_check->line(item).fix) {
    case ConnectionCheck::Fix::CopyJoinDetails:
        QApplication::clipboard()->setText(m_check->joinDetails());
        m_fixResult->setText(tr("The join details are on the clipboard (without the password)."));
        return;
    case ConnectionCheck::Fix::InstallServer:
        // The dialog only passes the wish on and stays open.
        emit installServerRequested();
        return;
    default:
        // The remaining fixes run in the check itself, one at a time; this covers a click that
        // arrives although a check or fix is under way.
        if (m_check->isBusy())
            return;
        // Set before the fix starts, so that an outcome reported during applyFix is not
        // overwritten.
        m_fixResult->setText(tr("Working…"));
        m_check->applyFix(item);
        showBusy();
    }
}
