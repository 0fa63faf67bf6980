// The application object's form creation: the variable holds the form while its
// creation handler runs, a failure there is shown before the form appears and
// creation goes on, and a failing construction empties the variable.

#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"

#include <stdexcept>

namespace {
class ProbeForm;
ProbeForm* Probe = nullptr;
ProbeForm* Second = nullptr;

class ProbeForm : public TForm {
public:
    ProbeForm()
    {
        setWindowTitle(QStringLiteral("Проба"));
        OnCreate = [this](QObject* Sender) {
            senderWasForm = Sender == this;
            variableHeldForm = Probe == this || Second == this;
            Application->SetTitle(Probe->windowTitle());
            throw EConvertError("'x' is not a valid floating point value");
        };
    }
    bool senderWasForm = false;
    bool variableHeldForm = false;
};

class UnbuildableForm : public QWidget {
public:
    UnbuildableForm() { throw std::runtime_error("out of window resources"); }
};
} // namespace

class FormCreationTest : public QObject {
    Q_OBJECT

private slots:
    void creationHandlerFailureIsShownAndCreationGoesOn()
    {
        ModalBoxCatcher catcher;
        Application->CreateForm(Probe);
        QVERIFY(Probe);
        QVERIFY(Probe->variableHeldForm);
        QVERIFY(Probe->senderWasForm);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, QStringLiteral("'x' is not a valid floating point value."));
        // The handler set the title before it failed, so the box already has it.
        QCOMPARE(catcher.boxes[0].caption, QStringLiteral("Проба"));
        QVERIFY(!catcher.boxes[0].mainWindowVisible);
        QVERIFY(!Probe->isVisible());
        QCOMPARE(Application->MainForm(), Probe);
    }

    void laterFormsDoNotBecomeTheMainForm()
    {
        ModalBoxCatcher catcher;
        Application->CreateForm(Second);
        QVERIFY(Second && Second != Probe);
        QCOMPARE(Application->MainForm(), Probe);
    }

    void failedConstructionEmptiesTheVariable()
    {
        UnbuildableForm* form = reinterpret_cast<UnbuildableForm*>(&form); // anything non-null
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Application->CreateForm(form));
        QCOMPARE(form, nullptr);
        QCOMPARE(Application->MainForm(), Probe);
    }

    void mainFormIsFixedAndCentredOnceShown()
    {
        auto* client = new QWidget;
        Probe->setCentralWidget(client);
        Probe->SetFixedClientSize(200, 100);
        Probe->show();
        QVERIFY(QTest::qWaitForWindowExposed(Probe));
        QCOMPARE(client->size(), QSize(200, 100));
        QCOMPARE(Probe->minimumSize(), Probe->maximumSize());
        QVERIFY(!(Probe->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(Probe->windowFlags() & Qt::WindowMinimizeButtonHint);
        const QRect screen = Probe->screen()->geometry();
        const QRect frame = Probe->frameGeometry();
        QTRY_COMPARE(frame.left(), (screen.width() - frame.width()) / 2);
        QTRY_COMPARE(Probe->frameGeometry().top(), (screen.height() - Probe->frameGeometry().height()) / 2);
    }
};

VELTARON_QTEST_MAIN(FormCreationTest)
#include "FormCreationTest.moc"
