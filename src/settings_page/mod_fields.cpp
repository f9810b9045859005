/*
 * Edits two lists of mod ids as text and converts them to and from the stored ids. load writes the
 * stored ids into the fields, checkInput parses the text and reports the first problem, and save
 * parses it again into the settings. The fields hold the sole copy of what the user typed, so
 * checkInput has to succeed before save is called.
 */
#include "settings_page/mod_fields.h"

#include "settings_page/field_error_line.h"
#include "preferences/server_settings.h"
#include "server/server_launch_options.h"
#include "ui/text_fit.h"
#include "ui/width_folding.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit *modListField(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // setValidator takes no ownership, so the validator is made a child of the field and is
    // deleted with it.
    field->setValidator(new WidthFoldingValidator(field));
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setMinimumWidth(320);
    return field;
}

// Drops the problem that parseModIds may report. save relies on checkInput having refused such
// text before.
ModIds modIdsIn(const QLineEdit &field) { return parseModIds(field.text().toStdString()).ids; }

}  // namespace

// Each error line is connected to its field while the members are initialised, so a field has to
// be declared before its error line in the class.
ModFields::ModFields(QWidget *parent)
    : QWidget(parent), m_mods(modListField(QStringLiteral("modsField"), tr("Mods"), this)),
      m_modsError(fieldErrorLine(QStringLiteral("modsError"), m_mods, this)),
      m_passiveMods(modListField(QStringLiteral("passiveModsField"), tr("Passive mods"), this)),
      m_passiveModsError(fieldErrorLine(QStringLiteral("passiveModsError"), m_passiveMods, this))
{
    setObjectName(QStringLiteral("modFields"));
    m_mods->setPlaceholderText(tr("CurseForge project ids, e.g. 928102, 929420 (empty: none)"));
    m_mods->setToolTip(tr("The server loads the mods in this order."));
    m_passiveMods->setPlaceholderText(tr("CurseForge project ids (empty: none)"));
    fitWidthToPlaceholder(*m_mods);
    fitWidthToPlaceholder(*m_passiveMods);
    m_passiveMods->setToolTip(tr("Mods whose content the server loads without running them, such as the mods of "
                                 "a map that the world no longer uses."));

    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Mods"), m_mods);
    form->addRow(QString(), m_modsError);
    form->addRow(tr("Passive mods"), m_passiveMods);
    form->addRow(QString(), m_passiveModsError);
}

void ModFields::load(const ServerSettings &settings)
{
    m_mods->setText(QString::fromStdString(modIdsText(settings.mods())));
    m_passiveMods->setText(QString::fromStdString(modIdsText(settings.passiveMods())));
    // setText emits textChanged only when the text differs. Reloading the same ids would leave an
    // old error standing, so both lines are hidden here by hand.
    m_modsError->hide();
    m_passiveModsError->hide();
}

bool ModFields::checkInput()
{
    // The second list is checked only if the first one passes. With both wrong, the error appears
    // under Mods alone and the focus stays there instead of jumping to the passive mods.
    return checkList(*m_mods, *m_modsError) && checkList(*m_passiveMods, *m_passiveModsError);
}

bool ModFields::checkList(QLineEdit &field, QLabel &error)
{
    const std::optional<ModListProblem> problem = parseModIds(field.text().toStdString()).problem;
    if (!problem)
        return true;
    switch (*problem) {
    case ModListProblem::NotANumber:
        refuseEntry(error, field,
                    tr("Enter only the mods' CurseForge project ids: numbers separated by commas, such as "
                       "928102, 929420."));
        break;
    case ModListProblem::EmptyPiece:
        refuseEntry(error, field, tr("A comma has no project id before or after it."));
        break;
    case ModListProblem::OutOfRange:
        refuseEntry(error, field, tr("A project id is a number from 1 to %1.").arg(maxModId));
        break;
    }
    // Every problem ends here as a refusal, after its case has shown the message and moved the
    // focus.
    return false;
}

void ModFields::save(ServerSettings &settings) const
{
    settings.mods(modIdsIn(*m_mods));
    settings.passiveMods(modIdsIn(*m_passiveMods));
}

QStringList ModFields::values() const { return {m_mods->text(), m_passiveMods->text()}; }
