/*
 * Edits whether a server joins a cluster, by which id and through which folder. load() fills the
 * fields from the settings, checkInput() judges what they hold, and save() copies it back without
 * judging. Toggling the check box enables or disables the id and the folder, and a user's click
 * that turns it on also fills an empty id. Picking another server in the combo box copies that
 * server's id and folder here and turns the cluster on. The widgets hold the values being edited;
 * the joinable clusters are kept in a list beside them.
 */
#include "settings_page/cluster_fields.h"

#include "settings_page/field_error_line.h"
#include "preferences/server_settings.h"
#include "server/server_launch_options.h"
#include "ui/directory_field.h"
#include "ui/text_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// 16 lowercase letters and digits from the system's generator: about 82 bits, so
// that no other host picks the same id by chance.
QString randomClusterId()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    // The array's size is 37 with its terminating null, and bounded() excludes its argument, so
    // the index runs from 0 to 35 and the null is never picked.
    for (int i = 0; i < 16; ++i)
        id += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)]);
    return id;
}

}  // namespace

// Members are initialised in the order the header declares them: m_id and m_folder have to stay
// declared before the error lines that are built from them.
ClusterFields::ClusterFields(QWidget *parent)
    : QWidget(parent),
      m_enabled(new QCheckBox(tr("Join a cluster, so that players can move between its servers"), this)),
      m_join(new QComboBox(this)), m_joinCaption(new QLabel(tr("Same cluster as"), this)), m_id(new QLineEdit(this)),
      m_idError(fieldErrorLine(QStringLiteral("clusterIdError"), m_id, this)),
      m_folder(new DirectoryField(QStringLiteral("clusterFolderField"), tr("Cluster folder"), this)),
      m_folderError(fieldErrorLine(QStringLiteral("clusterFolderError"), m_folder->lineEdit(), this))
{
    setObjectName(QStringLiteral("clusterFields"));
    m_enabled->setObjectName(QStringLiteral("clusterEnabledField"));
    m_id->setObjectName(QStringLiteral("clusterIdField"));
    m_id->setAccessibleName(tr("Cluster id"));
    m_id->setMaxLength(static_cast<int>(maxClusterIdLength));
    m_id->setToolTip(tr("Every server of the cluster is started with the same id."));
    m_folder->lineEdit()->setAccessibleName(tr("Cluster folder"));
    m_folder->lineEdit()->setPlaceholderText(tr("Empty: the server's own folder"));
    fitWidthToPlaceholder(*m_folder->lineEdit());
    // Room for the 16 characters of the id proposed for a new cluster, which was cut otherwise.
    fitWidthToText(*m_id, QString(16, u'm'));
    m_folder->setToolTip(tr("Servers of the cluster on other computers reach the transfers through a shared folder."));

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(24, 0, 0, 0);
    m_join->setObjectName(QStringLiteral("joinClusterField"));
    m_join->setAccessibleName(tr("Same cluster as"));
    m_joinCaption->setBuddy(m_join);
    form->addRow(m_joinCaption, m_join);
    form->addRow(tr("Cluster id"), m_id);
    form->addRow(QString(), m_idError);
    form->addRow(tr("Cluster folder"), m_folder);
    form->addRow(QString(), m_folderError);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_enabled);
    layout->addLayout(form);

    // Only the host's click proposes an id: loading a stored choice changes nothing.
    connect(m_enabled, &QCheckBox::clicked, this, &ClusterFields::proposeId);
    // Unlike clicked, toggled is also emitted when code changes the box, as load() and join() do,
    // so the fields follow it either way.
    connect(m_enabled, &QCheckBox::toggled, this, &ClusterFields::showEnabled);
    // activated reports only a user's choice, so refilling the combo box or putting it back to its
    // prompt does not call join().
    connect(m_join, &QComboBox::activated, this, &ClusterFields::join);
    setJoinableClusters({});
    // The box starts unchecked without having been toggled, so the fields are disabled here.
    showEnabled();
}

void ClusterFields::setJoinableClusters(const QList<JoinableCluster> &clusters)
{
    // The list and the combo box are refilled together because join() maps one to the other: row 0
    // is the prompt, and the cluster at position i stands in row i + 1.
    m_joinable = clusters;
    m_join->clear();
    m_join->addItem(tr("Choose a server…"));
    for (const JoinableCluster &cluster : clusters)
        m_join->addItem(cluster.server);
    m_join->setVisible(!clusters.isEmpty());
    m_joinCaption->setVisible(!clusters.isEmpty());
}

void ClusterFields::join(int index)
{
    // With two clusters the rows are 0 to 2: row 0 is the prompt and does nothing, and row 2 takes
    // m_joinable.at(1).
    if (index < 1 || index > m_joinable.size())
        return;
    const JoinableCluster &cluster = m_joinable.at(index - 1);
    // Checking the box from code emits no click, so proposeId() does not run before the chosen id
    // is set.
    m_enabled->setChecked(true);
    m_id->setText(cluster.id);
    m_folder->lineEdit()->setText(cluster.folder);
    // The cluster was copied, not linked: the box returns to its prompt, and the id and folder can
    // then be edited freely.
    m_join->setCurrentIndex(0);
}

void ClusterFields::proposeId()
{
    // The click has already changed the box, so checked means it was just turned on. An id that is
    // there is kept, so turning the cluster off and on again does not replace it.
    if (m_enabled->isChecked() && m_id->text().isEmpty())
        m_id->setText(randomClusterId());
}

void ClusterFields::showEnabled()
{
    m_id->setEnabled(m_enabled->isChecked());
    m_folder->setEnabled(m_enabled->isChecked());
}

void ClusterFields::load(const ServerSettings &settings)
{
    m_enabled->setChecked(settings.clusterEnabled());
    m_id->setText(QString::fromStdString(settings.clusterId()));
    m_folder->lineEdit()->setText(QString::fromStdString(settings.clusterFolder()));
    // An error line left from earlier input would speak of text that has just been replaced.
    m_idError->hide();
    m_folderError->hide();
    // setChecked() emits nothing when the box already has the stored state, so the fields are
    // updated here in any case.
    showEnabled();
}

// The folder is checked only once the id has passed, so one call refuses at most one field.
bool ClusterFields::checkInput()
{
    // While the cluster is off its fields cannot be edited, and nothing of them reaches the server.
    return !m_enabled->isChecked() || (checkId() && checkFolder());
}

bool ClusterFields::checkId()
{
    // Judges the same untrimmed UTF-8 text that save() stores, so what passes here is what the
    // settings receive.
    const std::optional<ClusterIdProblem> problem = clusterIdProblem(m_id->text().toStdString());
    if (!problem)
        return true;
    switch (*problem) {
    case ClusterIdProblem::Empty:
        refuseEntry(*m_idError, *m_id, tr("Enter the id that every server of the cluster is started with."));
        break;
    case ClusterIdProblem::TooLong:
        refuseEntry(*m_idError, *m_id, tr("A cluster id is at most %1 characters long.").arg(maxClusterIdLength));
        break;
    case ClusterIdProblem::Character:
        refuseEntry(*m_idError, *m_id,
                    tr("A cluster id holds only letters, digits, \"-\" and \"_\", and begins with a letter or a "
                       "digit."));
        break;
    }
    return false;
}

bool ClusterFields::checkFolder()
{
    const std::optional<ClusterFolderProblem> problem =
        clusterFolderProblem(m_folder->lineEdit()->text().toStdString());
    if (!problem)
        return true;
    QLineEdit &field = *m_folder->lineEdit();
    // No case refuses an empty folder, which the field's placeholder offers as a choice.
    switch (*problem) {
    case ClusterFolderProblem::Character:
        refuseEntry(*m_folderError, field, tr("The folder cannot hold quotation marks or control characters."));
        break;
    case ClusterFolderProblem::Space:
        refuseEntry(*m_folderError, field,
                    tr("The folder cannot hold spaces: the server splits its options at spaces. Choose a folder "
                       "whose path has none."));
        break;
    case ClusterFolderProblem::TooLong:
        refuseEntry(*m_folderError, field,
                    tr("The folder's path is at most %1 characters long.").arg(maxClusterFolderLength));
        break;
    }
    return false;
}

// The id and folder are written even while the cluster is off, so they are still there when it is
// turned on again.
void ClusterFields::save(ServerSettings &settings) const
{
    settings.clusterEnabled(m_enabled->isChecked());
    settings.clusterId(m_id->text().toStdString());
    settings.clusterFolder(m_folder->lineEdit()->text().toStdString());
}

// The result has three entries in a fixed order, so two of them can be compared place by place;
// the box counts as "cluster" or an empty string.
QStringList ClusterFields::values() const
{
    return {m_enabled->isChecked() ? QStringLiteral("cluster") : QString(), m_id->text(), m_folder->lineEdit()->text()};
}
