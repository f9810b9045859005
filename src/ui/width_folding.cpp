/*
 * Rewrites typed text to its NFKC form, so that full-width digits are read as ASCII. Both
 * validators change text and cursor through one helper, which leaves them alone when nothing
 * folds.
 */
#include "ui/width_folding.h"

#include <algorithm>
#include <utility>

namespace {

// Folds `input` in place, keeping the cursor after the same characters.
void foldInPlace(QString &input, int &position)
{
    const QString folded = foldedWidth(input);
    if (folded == input)
        return;
    // Folding can change the length, so the cursor goes where the folded prefix ends: in "ｶﾞ" a
    // cursor at 2 moves to 1.
    position = std::clamp(int(foldedWidth(input.left(position)).size()), 0, int(folded.size()));
    input = folded;
}

}  // namespace

QString foldedWidth(const QString &typed) { return typed.normalized(QString::NormalizationForm_KC); }

WidthFoldingValidator::WidthFoldingValidator(QObject *parent, std::function<bool(const QString &)> foldWhen)
    : QValidator(parent), m_foldWhen(std::move(foldWhen))
{
}

QValidator::State WidthFoldingValidator::validate(QString &input, int &position) const
{
    // The empty test comes first, as calling an empty std::function throws.
    if (!m_foldWhen || m_foldWhen(foldedWidth(input)))
        foldInPlace(input, position);
    return Acceptable;
}

QValidator::State NumberSpinBox::validate(QString &input, int &position) const
{
    foldInPlace(input, position);
    return QSpinBox::validate(input, position);
}

int NumberSpinBox::valueFromText(const QString &text) const { return QSpinBox::valueFromText(foldedWidth(text)); }
