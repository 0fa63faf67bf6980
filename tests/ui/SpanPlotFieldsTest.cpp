// The plot window's number fields through their real widgets: paste and
// selection keys as in any field, the context menu's paste under the number
// rule, and typing through the key filter.

#include "SpanPlotFixture.h"

using namespace span_plot_test;

class SpanPlotFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }
    void init() { StartWithTwoRows(); }
    void cleanup() { HidePlotWindow(); }

    // Issue: Ctrl+V and Ctrl+A did nothing in "от" and "до".
    void numberFieldsPasteAndSelectLikeFields_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a number over the whole text") << "100"
                                                      << "250" << true << "250" << false;
        QTest::newRow("a full stop read as the separator") << "100"
                                                           << " 2.5 " << true << "2,5" << false;
        QTest::newRow("digits at the caret") << "100"
                                             << "7" << false << "1007" << false;
        QTest::newRow("an exponent form") << "100"
                                          << "1E5" << true << "1E5" << false;
        QTest::newRow("not a number: refused") << "100"
                                               << "abc" << true << "100" << true;
        QTest::newRow("a number that would spoil the text") << "100"
                                                            << "-5" << false << "100" << true;
        QTest::newRow("two lines of a spreadsheet") << "100"
                                                    << "1\n2" << true << "100" << true;
    }

    void numberFieldsPasteAndSelectLikeFields()
    {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(bool, selectAll);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        TSpanPlotWindow* window = OpenPlot(1);
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (TEdit* field : {window->FromEd, window->PEd}) {
            field->setText(before);
            field->setFocus();
            field->deselect();
            field->end(false);
            QGuiApplication::clipboard()->setText(clipboard);
            Beeps beeps;
            if (selectAll) {
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QCOMPARE(field->selectedText(), before);
            }
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field->text(), after);
            QCOMPARE(beeps.heard, refused ? QList<unsigned>{unsigned(Beep::Refused)} : QList<unsigned>{});
            if (!refused) {
                QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); // the paste taken back
                QCOMPARE(field->text(), before);
            }
        }
    }

    void theContextMenusPasteKeepsTheNumberRule()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        TEdit* field = window->ToEd;
        field->setText(QStringLiteral("600"));
        QStringList seen;
        bool pasted = false;
        auto useMenu = [&](const QString& clipboard) {
            QGuiApplication::clipboard()->setText(clipboard);
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                look.stop();
                seen.clear();
                for (QAction* action : menu->actions())
                    if (!action->objectName().isEmpty())
                        seen << action->objectName();
                for (QAction* action : menu->actions())
                    if (action->objectName() == QStringLiteral("edit-paste") && action->isEnabled()) {
                        action->trigger();
                        pasted = true;
                    }
                menu->close();
            });
            look.start(5);
            field->selectAll();
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &event);
            QTRY_VERIFY(!look.isActive());
        };
        Beeps beeps;
        useMenu(QStringLiteral("не число"));
        QVERIFY(seen.contains(QStringLiteral("edit-paste")));
        QVERIFY(seen.contains(QStringLiteral("select-all")));
        QVERIFY(pasted);
        QCOMPARE(field->text(), QStringLiteral("600"));
        QCOMPARE(beeps.heard, QList<unsigned>{unsigned(Beep::Refused)});
        useMenu(QStringLiteral("800"));
        QCOMPARE(field->text(), QStringLiteral("800"));
    }

    // Typing still goes through the key filter in every number field.
    void typingKeepsTheKeyFilter()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        Beeps beeps;
        for (TEdit* field :
             {window->FromEd, window->ToEd, window->PEd, window->YLimitEd, window->ThetaLimitEd}) {
            field->clear();
            field->setFocus();
            QTest::keyClicks(field, "12x.5");
            QCOMPARE(field->text(), QStringLiteral("12,5"));
        }
        QCOMPARE(beeps.heard.size(), 5); // each "x" refused
    }
};

int main(int argc, char** argv) { return RunOn1024By768Screen<SpanPlotFieldsTest>(argc, argv); }

#include "SpanPlotFieldsTest.moc"
