#include "ui/leave_question.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void askToSaveBeforeLeaving(QWidget &screen, const QString &objectName, const QString &title, const QString &text,
                            std::function<void()> save, std::function<void()> discard)
{
    if (screen.findChild<QMessageBox *>(objectName))
        return;
    auto *question = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, &screen);
    question->setObjectName(objectName);
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *saveButton =
        question->addButton(QCoreApplication::translate("LeaveQuestion", "Save"), QMessageBox::AcceptRole);
    QPushButton *discardButton =
        question->addButton(QCoreApplication::translate("LeaveQuestion", "Discard"), QMessageBox::DestructiveRole);
    QPushButton *stayButton =
        question->addButton(QCoreApplication::translate("LeaveQuestion", "Stay"), QMessageBox::RejectRole);
    question->setDefaultButton(saveButton);
    question->setEscapeButton(stayButton);
    QObject::connect(question, &QMessageBox::finished, &screen,
                     [question, saveButton, discardButton, save = std::move(save), discard = std::move(discard)] {
                         // Answered: a later question must not find this one before it is deleted.
                         question->setObjectName(QString());
                         if (question->clickedButton() == discardButton)
                             discard();
                         else if (question->clickedButton() == saveButton)
                             save();
                     });
    question->open();
}
