#include "ui/main/MainUnit.h"

#include "chart/SpanPlotView.h"
#include "entry/FieldClearing.h"
#include "entry/KeyFilter.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/DecimalSeparator.h"
#include "platform/DialogKeys.h"
#include "platform/EventWiring.h"
#include "platform/Focus.h"
#include "ui/bearing/BearingSupportMenu.h"
#include "ui/files/FileCommands.h"
#include "ui/files/PasteRows.h"
#include "ui/main/AboutUnit.h"
#include "ui/main/ResultsTableModel.h"
#include "ui/pictures/Pictures.h"
#include "ui/plots/ComparisonWindow.h"
#include "ui/plots/SpanPlotWindow.h"
#include "ui/report/ReportCommands.h"
#include "ui/vibration/VibrationPage.h"
#include "ui_MainUnit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <initializer_list>
#include <utility>

TForm1* Form1 = nullptr;

namespace {
constexpr int kClientWidth = 428;
constexpr int kClientHeight = 409;

std::string TextOf(const QLineEdit* field) { return field->text().toStdString(); }

// Every edit field of the form, in the order the form creates them; both
// clearing rules pick their fields by kind and name from this. The plot
// window's fields are the form's children too, but in a window of their own.
QList<TEdit*> EditFields(const TForm1* form)
{
    QList<TEdit*> fields = form->findChildren<TEdit*>();
    fields.removeIf([form](const TEdit* field) { return field->window() != form; });
    return fields;
}
} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent), ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    ClientArea = ui_->ClientArea;
    J1Lb = ui_->J1Lb;
    J2Lb = ui_->J2Lb;
    D1Lb = ui_->D1Lb;
    D2Lb = ui_->D2Lb;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    Label7 = ui_->Label7;
    Label8 = ui_->Label8;
    J1Ed = ui_->J1Ed;
    J2Ed = ui_->J2Ed;
    d1Ed = ui_->d1Ed;
    d2Ed = ui_->d2Ed;
    aEd = ui_->aEd;
    bEd = ui_->bEd;
    doEd = ui_->doEd;
    ResEd = ui_->ResEd;
    StringGrid1 = ui_->StringGrid1;
    AddBBtn = ui_->AddBBtn;
    ClearBBtn = ui_->ClearBBtn;
    ClearAllBBtn = ui_->ClearAllBBtn;
    ExitBBtn = ui_->ExitBBtn;
    MainMenu1 = ui_->MainMenu1;
    N1 = ui_->N1;
    N2 = ui_->N2;
    N3 = ui_->N3;
    N4 = ui_->N4;
    N5 = ui_->N5;
    N6 = ui_->N6;
    miExit = ui_->miExit;
    miAbout = ui_->miAbout;
    // The form describes its separator by the caption "-"; as a separator it
    // must have none, since this style draws a separator's text as a heading.
    N3->setSeparator(true);
    N3->setText(QString());
    SetFixedClientSize(kClientWidth, kClientHeight);

    results_ = new ResultsTableModel(this);
    StringGrid1->setModel(results_);
    StringGrid1->SetColWidths({44, 45, 46, 44, 43, 45, 46, 65});
    StringGrid1->SetDefaultRowHeight(17);

    for (TBitBtn* button : {AddBBtn, ClearBBtn, ClearAllBBtn, ExitBBtn}) {
        const QIcon glyph = ButtonGlyph(button->objectName());
        if (!glyph.isNull())
            button->SetGlyph(glyph, glyph.availableSizes().value(0));
    }
    miExit->setIcon(MenuBitmap(miExit->objectName()));
    miAbout->setIcon(MenuBitmap(miAbout->objectName()));

    // The read-only field reads as output: the window's face colour.
    QPalette output = ResEd->palette();
    output.setColor(QPalette::Base, output.color(QPalette::Window));
    ResEd->setPalette(output);

    // Labels size themselves to their captions in the form's font, growing to
    // the right from their left edge. One measurement each, the one QLabel's
    // own size hint makes: that hint lays the caption out three times over,
    // and at start-up those layouts were a tenth of the window's work.
    for (QLabel* label : {J1Lb, J2Lb, D1Lb, D2Lb, Label5, Label6, Label7, Label8}) {
        const int caption =
            label->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), 0, label->text()).width();
        label->resize(caption + 2 * label->margin(), label->height());
    }

    // Screen readers name each field by the label beside it.
    for (auto [field, label] : {std::pair{J1Ed, J1Lb},
                                {J2Ed, J2Lb},
                                {d1Ed, D1Lb},
                                {d2Ed, D2Lb},
                                {aEd, Label5},
                                {bEd, Label6},
                                {doEd, Label7},
                                {ResEd, Label8}})
        field->setAccessibleName(label->text());
    for (TBitBtn* button : {AddBBtn, ClearBBtn, ClearAllBBtn, ExitBBtn})
        button->setAccessibleName(button->text());

    Wire();
}

TForm1::~TForm1() = default;

void TForm1::Wire()
{
    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    for (TEdit* field : {J1Ed, J2Ed, d1Ed, d2Ed, aEd, bEd, doEd})
        field->OnKeyPress = [this](QObject* Sender, char32_t& Key) { J1EdKeyPress(Sender, Key); };

    BindEvent(AddBBtn, &QAbstractButton::clicked, this, &TForm1::AddBBtnClick);
    BindEvent(ClearBBtn, &QAbstractButton::clicked, this, &TForm1::ClearBBtnClick);
    BindEvent(ClearAllBBtn, &QAbstractButton::clicked, this, &TForm1::ClearAllBBtnClick);
    BindEvent(ExitBBtn, &QAbstractButton::clicked, this, &TForm1::miExitClick);
    BindEvent(miExit, &QAction::triggered, this, &TForm1::miExitClick);
    BindEvent(miAbout, &QAction::triggered, this, &TForm1::miAboutClick);
    // The "Файл" items do what their captions, the buttons' captions, say.
    BindEvent(N4, &QAction::triggered, this, &TForm1::AddBBtnClick);
    BindEvent(N5, &QAction::triggered, this, &TForm1::ClearBBtnClick);
    BindEvent(N6, &QAction::triggered, this, &TForm1::ClearAllBBtnClick);
    StringGrid1->AddRowCommand(
        QStringLiteral("График по a…"), QStringLiteral("miSpanPlot"),
        [this](int row) { return CanPlotSpan(row); }, [this](int row) { miSpanPlotClick(row); });
    StringGrid1->AddRowsCommand(
        QStringLiteral("Сравнить на графике"), QStringLiteral("miCompare"),
        [this](const std::vector<int>& rows) { return CanCompare(rows); },
        [this](const std::vector<int>& rows) { miCompareClick(rows); });

    WireFileCommands();
    // The plot windows name the rows they show by their numbers: a cleared,
    // opened or restored table gives those numbers to other rows, or to none.
    connect(results_, &ResultsTableModel::TableReplaced, this, [this] {
        for (QWidget* plot : std::initializer_list<QWidget*>{spanPlot_, comparison_})
            if (plot)
                plot->close();
    });
    new DialogKeys(this, AddBBtn, ClearBBtn);
    // "Расчёт" before "Помощь": the bearing calculator, which types j1 or j2.
    AddCalculationMenu(this, MainMenu1, N2, J1Ed, J2Ed);

    // The report items go before the separator above "Выход"; the plot's
    // variant is the grid's current row, its vibration computed with the
    // fields of the plot window's page when the window is open on that variant.
    new ReportCommands(this, N1, N3,
                       {[this]() -> const ResultsTable& { return Results(); },
                        [this] {
                            const QModelIndex current = StringGrid1->currentIndex();
                            return current.isValid() ? current.row() + 1 : 0;
                        },
                        [this](int row) -> std::optional<ReportVibrationFields> {
                            const ResultsTable::RowValues* values = Results().Values(row);
                            if (!values || !spanPlot_ || !spanPlot_->isVisible())
                                return std::nullopt;
                            const TVibrationPage& page = *spanPlot_->VibrationPage;
                            const SpindleParameters &p = values->parameters, &shown = page.Variant();
                            if (p.a != shown.a || p.b != shown.b || p.j1 != shown.j1 || p.j2 != shown.j2 ||
                                p.d1 != shown.d1 || p.do_ != shown.do_)
                                return std::nullopt;
                            return ReportVibrationFields{page.Settings(), page.SpeedLimit(),
                                                         page.LogAxesCb->isChecked(), true};
                        }});
}

void TForm1::WireFileCommands()
{
    files_ = new FileCommands(this, results_);
    // Ctrl+V belongs to the table only: the input fields keep theirs.
    QAction* paste = StringGrid1->AddRowCommand(
        QStringLiteral("Вставить"), QStringLiteral("miPaste"), [](int) { return true; },
        [this](int) { miPasteClick(); });
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
}

void TForm1::miPasteClick() { PasteRows(QGuiApplication::clipboard()->text(), *results_, *ResEd); }

const ResultsTable& TForm1::Results() const { return results_->Table(); }

std::int32_t TForm1::RowCounter() const { return results_->Table().RowCounter(); }

void TForm1::FormCreate(QObject*)
{
    Application->SetTitle(Form1->windowTitle());
    results_->Start(); // the header row, and the row counter at 0
    ClearEdits();
}

void ClearEdits()
{
    for (TEdit* field : EditFields(Form1))
        if (!field->text().isEmpty())
            field->clear();
}

void TForm1::ClearBBtnClick(QObject*)
{
    for (TEdit* field : EditFields(Form1))
        if (ClearCommandEmpties(field->objectName().toStdString()) && !field->text().isEmpty())
            field->clear();
    FocusControl(J1Ed);
}

void TForm1::J1EdKeyPress(QObject* Sender, char32_t& Key)
{
    auto* field = qobject_cast<TEdit*>(Sender);
    // The separator is read at every keystroke: the locale may change while the
    // program runs.
    const KeyDecision decision = FilterKeystroke(Key, TextOf(field), DecimalSeparator());
    if (decision.newText)
        field->SetTextAndCaret(QString::fromStdString(*decision.newText), decision.caret);
    if (decision.beep)
        MessageBeep(static_cast<unsigned>(*decision.beep));
    Key = decision.passedOn;
}

void TForm1::AddBBtnClick(QObject*)
{
    const FieldTexts fields{TextOf(J1Ed), TextOf(J2Ed), TextOf(d1Ed), TextOf(d2Ed),
                            TextOf(aEd),  TextOf(bEd),  TextOf(doEd)};
    const std::string maximum = results_->Add(fields, DecimalSeparator());
    ResEd->setText(QString::fromStdString(maximum));
    // The Clear command follows every completed Add, inside this same guard.
    ClearBBtnClick(ClearBBtn);
}

void TForm1::ClearAllBBtnClick(QObject*) { results_->Clear(); }

bool TForm1::CanPlotSpan(int row) const { return chart::HasSpanPlot(Results(), row); }

void TForm1::miSpanPlotClick(int row)
{
    if (!CanPlotSpan(row))
        return;
    if (!spanPlot_)
        spanPlot_ = new TSpanPlotWindow(this);
    const ResultsTable::RowValues* values = Results().Values(row);
    // The plot opens where it hides least of the table, so that the next row
    // can be chosen beside it.
    spanPlot_->ShowVariant(values->parameters, values->value,
                           QRect(StringGrid1->mapToGlobal(QPoint(0, 0)), StringGrid1->size()));
}

bool TForm1::CanCompare(const std::vector<int>& rows) const
{
    return std::any_of(rows.begin(), rows.end(), [this](int row) { return CanPlotSpan(row); });
}

void TForm1::miCompareClick(const std::vector<int>& rows)
{
    if (!CanCompare(rows))
        return;
    std::vector<ComparedVariant> variants;
    for (int row : rows)
        if (const ResultsTable::RowValues* values = Results().Values(row))
            variants.push_back({row, values->parameters, values->value});
    if (!comparison_)
        comparison_ = new TComparisonWindow(this);
    comparison_->ShowVariants(variants, QRect(StringGrid1->mapToGlobal(QPoint(0, 0)), StringGrid1->size()));
}

void TForm1::miExitClick(QObject*) { close(); }

void TForm1::miAboutClick(QObject*)
{
    if (!AboutBox)
        AboutBox = new TAboutBox(this);
    AboutBox->ShowModal();
}
