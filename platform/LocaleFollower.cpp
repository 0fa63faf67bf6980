#include "platform/LocaleFollower.h"

#include "platform/DecimalSeparator.h"

#include <QEvent>
#include <QLocale>

LocaleFollower::LocaleFollower(QObject* application, DecimalPointAnswer answer)
    : QObject(application), application_(application), answer_(std::move(answer))
{
    application_->installEventFilter(this);
    Renew();
}

void LocaleFollower::Renew()
{
    const QByteArray utf8 = answer_().toUtf8();
    SetDecimalSeparator(DecimalSeparatorFromLocaleAnswer(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

QString LocaleFollower::SystemDecimalPoint() { return QLocale::system().decimalPoint(); }

bool LocaleFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == application_ && event->type() == QEvent::LocaleChange)
        Renew();
    return false;
}
