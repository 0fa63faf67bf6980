// The decimal separator follows the locale's answer when a LocaleChange reaches
// the application object.

#include "platform/LocaleFollower.h"
#include "platform/DecimalSeparator.h"
#include "support/QtTestMain.h"

#include <QLabel>

class LocaleFollowerTest : public QObject {
    Q_OBJECT

    QString answer_;

    void SendLocaleChange(QObject* receiver)
    {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(receiver, &change);
    }

private slots:
    void initTestCase()
    {
        Application->Locale().SetAnswerSource([this] { return answer_; });
    }

    void separatorFollowsTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<char>("separator");
        QTest::newRow("comma") << "," << ',';
        QTest::newRow("full stop") << "." << '.';
        QTest::newRow("apostrophe") << "'" << '\'';
        QTest::newRow("arabic separator") << QString(QChar(0x066B)) << '.';
        QTest::newRow("empty") << "" << '.';
        QTest::newRow("two characters") << ",," << '.';
    }
    void separatorFollowsTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(char, separator);
        answer_ = QStringLiteral(";");
        SendLocaleChange(qApp);
        QCOMPARE(DecimalSeparator(), ';');
        answer_ = answer;
        SendLocaleChange(qApp);
        QCOMPARE(DecimalSeparator(), separator);
    }

    void onlyTheApplicationsEventCounts()
    {
        answer_ = QStringLiteral(",");
        SendLocaleChange(qApp);
        answer_ = QStringLiteral(".");
        QLabel widget;
        SendLocaleChange(&widget);
        QCOMPARE(DecimalSeparator(), ',');
    }
};

VELTARON_QTEST_MAIN(LocaleFollowerTest)
#include "LocaleFollowerTest.moc"
