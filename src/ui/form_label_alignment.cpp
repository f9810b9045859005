/*
 * Collects the label widgets of all the forms and their widest size hint first, then sets that
 * width as each label's minimum.
 */
#include "ui/form_label_alignment.h"

#include <QFormLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

void alignFormLabels(const QList<QFormLayout *> &forms)
{
    std::vector<QWidget *> labels;
    int widest = 0;
    for (QFormLayout *form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
            // Rows that span both columns have no label item.
            if (!item || !item->widget())
                continue;
            labels.push_back(item->widget());
            widest = std::max(widest, item->widget()->sizeHint().width());
        }
    }
    for (QWidget *label : labels)
        label->setMinimumWidth(widest);
}
