#pragma once
// Keeps the decimal separator in step with the user's locale: asked once now and
// again whenever a QEvent::LocaleChange reaches the application object.

#include <QObject>
#include <QString>

#include <functional>

class LocaleFollower : public QObject {
    Q_OBJECT

public:
    // The answer is the locale's decimal point; QLocale::system() unless a test
    // gives another source.
    using DecimalPointAnswer = std::function<QString()>;

    explicit LocaleFollower(QObject* application, DecimalPointAnswer answer = SystemDecimalPoint);

    // Asks the locale and sets the separator from its answer.
    void Renew();
    // Where later answers come from (a test's stand-in for the user's settings).
    void SetAnswerSource(DecimalPointAnswer answer) { answer_ = std::move(answer); }

    static QString SystemDecimalPoint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* application_;
    DecimalPointAnswer answer_;
};
