#include "ui/directory_field.h"

#include "platform/native_path.h"
#include "ui/path_hint.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Where the picker opens: the folder the field names, or the nearest folder above it
// that exists, or the user's home folder.
QString startFolder(const QString &fieldText)
{
    if (fieldText.isEmpty())
        return QDir::homePath();
    QFileInfo folder(nativePath(fieldText.toStdString()));
    while (!folder.isDir()) {
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return QDir::homePath();
        folder.setFile(parent);
    }
    return folder.absoluteFilePath();
}

}  // namespace

DirectoryField::DirectoryField(const QString &objectName, const QString &pickerTitle, QWidget *parent)
    : QWidget(parent), m_lineEdit(new QLineEdit(this)), m_browse(new QPushButton(tr("Browse…"), this)),
      m_hint(new PathHint(this)), m_pickerTitle(pickerTitle)
{
    m_lineEdit->setObjectName(objectName);
    m_browse->setObjectName(objectName + QStringLiteral("Browse"));
    m_browse->setAutoDefault(false);
    m_browse->setAccessibleName(tr("Browse for ") + pickerTitle);
    m_hint->setObjectName(objectName + QStringLiteral("Hint"));
    setFocusProxy(m_lineEdit);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(2);
    layout->addWidget(m_lineEdit, 0, 0);
    layout->addWidget(m_browse, 0, 1);
    layout->addWidget(m_hint, 1, 0, 1, 2);

    connect(m_browse, &QPushButton::clicked, this, &DirectoryField::browse);
}

void DirectoryField::browse()
{
    if (!m_chooser)
        return;
    m_chooser(this, m_pickerTitle, startFolder(m_lineEdit->text()),
              [field = QPointer<QLineEdit>(m_lineEdit)](const QString &folder) {
                  if (!field || folder.isEmpty())
                      return;
                  // Typed over the old text rather than set, so that Undo brings it back.
                  field->selectAll();
                  field->insert(windowsPath(folder));
                  field->setFocus();
              });
}
