#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class DirectoryField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ServerSettings;

// The cluster in "Server launch": whether the server joins one, by which id,
// and the folder the cluster keeps its transfers in. Turning the cluster on
// with no id proposes a random one: a common id such as "default" would join
// the clusters of strangers who chose it too. Where another of the host's
// servers is in a cluster, its cluster can be joined by name.
class ClusterFields final : public QWidget {
    Q_OBJECT

public:
    // Another server's cluster: two servers are one cluster only with both its id and its folder.
    struct JoinableCluster {
        QString server;
        QString id;
        QString folder;
    };

    explicit ClusterFields(QWidget *parent = nullptr);

    void load(const ServerSettings &settings);
    // False, with a line under the field that says why, while the cluster is
    // on and its id or folder could not be given to the server as they are.
    bool checkInput();
    void save(ServerSettings &settings) const;
    QStringList values() const;

    DirectoryField *folderField() const { return m_folder; }

    // The clusters of the host's other servers; none: the choice is not shown.
    void setJoinableClusters(const QList<JoinableCluster> &clusters);

private:
    void proposeId();
    void join(int index);
    void showEnabled();
    bool checkId();
    bool checkFolder();

    QCheckBox *m_enabled;
    QComboBox *m_join;
    QLabel *m_joinCaption;
    QList<JoinableCluster> m_joinable;
    QLineEdit *m_id;
    QLabel *m_idError;
    DirectoryField *m_folder;
    QLabel *m_folderError;
};
