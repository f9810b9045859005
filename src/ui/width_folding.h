#pragma once

#include <QSpinBox>
#include <QValidator>

#include <functional>

// What a Japanese input method types by default is full width ("４：００", "３",
// "－５"): fields that take numbers, ports and times fold it to the ASCII the
// rest of the application reads (NFKC), as it is typed, pasted or set.
QString foldedWidth(const QString &typed);

// Folds a line edit's text as it changes; `foldWhen` (empty: always) decides
// from the folded text whether to fold, so that a field which also takes words
// keeps a full-width word as it was typed.
class WidthFoldingValidator final : public QValidator {
    Q_OBJECT

public:
    explicit WidthFoldingValidator(QObject *parent, std::function<bool(const QString &folded)> foldWhen = {});

    State validate(QString &input, int &position) const override;

private:
    std::function<bool(const QString &)> m_foldWhen;
};

// A spin box that takes full-width digits as the digits they stand for.
class NumberSpinBox final : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &input, int &position) const override;
    int valueFromText(const QString &text) const override;
};
