#include "ui/FileCommands.h"

#include "platform/Application.h"
#include "platform/DecimalSeparator.h"
#include "platform/ErrorBox.h"
#include "platform/Exceptions.h"
#include "platform/HandlerGuard.h"
#include "ui/MainUnit.h"
#include "ui/ResultsTableModel.h"
#include "ui/TableFileIo.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int kRecentFiles = 6;
const QString kProgramTitle = QStringLiteral("Велтарон");
const QString kFilters = QStringLiteral("Таблицы (*.tsv *.csv *.txt *.dat);;Все файлы (*)");

QSettings Settings()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                         QStringLiteral("/recent.ini"),
                     QSettings::IniFormat);
}

// The local file a drag carries, if it carries exactly one.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

QAction* Command(QObject* parent, const QString& text, const QString& name, const QKeySequence& keys,
                 std::function<void()> run)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, parent, [run = std::move(run)] { RunGuarded(run); });
    return action;
}
} // namespace

FileCommands::FileCommands(TForm1* form, ResultsTableModel* model) : QObject(form), form_(form), model_(model)
{
    open_ = Command(this, QStringLiteral("Открыть…"), QStringLiteral("miOpen"),
                    QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenWithDialog(); });
    save_ = Command(this, QStringLiteral("Сохранить"), QStringLiteral("miSave"),
                    QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    saveAs_ = Command(this, QStringLiteral("Сохранить как…"), QStringLiteral("miSaveAs"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    restore_ = Command(this, QStringLiteral("Восстановить последнюю таблицу"), QStringLiteral("miRestore"),
                       {}, [this] { Restore(); });
    recent_ = new QMenu(QStringLiteral("Последние файлы"), form);
    recent_->setObjectName(QStringLiteral("miRecent"));
    AddToMenu();
    FillRecentMenu();

    connect(model_, &ResultsTableModel::RowsAdded, this, [this](int first, int count) {
        KeepRecovery([&] { recovery_.Append(model_->Table(), first, count); });
        TableChanged();
    });
    connect(model_, &ResultsTableModel::TableReplaced, this, [this] {
        KeepRecovery([&] { recovery_.Rewrite(model_->Table()); });
        TableChanged();
    });

    form_->setAcceptDrops(true);
    form_->installEventFilter(this);
    for (QWidget* child : form_->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void FileCommands::AddToMenu()
{
    // Ours go first, before the menu's own items, as a group of their own.
    QMenu* menu = form_->N1;
    QAction* before = menu->actions().value(0);
    menu->insertActions(before, {open_, save_, saveAs_});
    menu->insertMenu(before, recent_);
    menu->insertAction(before, restore_);
    QAction* separator = menu->insertSeparator(before);
    separator->setObjectName(QStringLiteral("miFileSeparator"));
}

void FileCommands::KeepRecovery(const std::function<void()>& write)
{
    // Called from the model's signals, inside Qt's emit: nothing may be thrown
    // through it. A failed write is told once, after the command.
    try {
        write();
        recoveryFailed_ = false;
    } catch (const Exception& failure) {
        if (recoveryFailed_)
            return;
        recoveryFailed_ = true;
        QTimer::singleShot(0, form_, [this, message = failure.Message()] {
            ShowErrorBox(Application->Title(), message, form_);
        });
    }
}

void FileCommands::TableChanged()
{
    modified_ = true;
    UpdateTitle();
}

void FileCommands::ShowTable(ResultsTable table)
{
    const std::string maximum = table.MaximumText(DecimalSeparator());
    model_->Replace(std::move(table));
    form_->ResEd->setText(QString::fromStdString(maximum));
}

bool FileCommands::MayReplaceTable(const QString& replacement)
{
    // Rows typed or pasted since the table was last opened or saved exist
    // nowhere else: the recovery file is about to hold the new table.
    if (!modified_ || model_->Table().RowCounter() == 0)
        return true;
    QMessageBox box(QMessageBox::Warning, Application->Title(),
                    QStringLiteral("Таблица не сохранена. Сохранить её, прежде чем %1?").arg(replacement),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, form_);
    box.setObjectName(QStringLiteral("UnsavedTableBox"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        Save(); // a failure is thrown; a cancelled file dialog leaves the table unsaved
        return !modified_;
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void FileCommands::Open(const QString& path)
{
    OpenedTable opened = ReadTableFile(path, DecimalSeparator());
    const TableReadReport& report = opened.report;
    if (report.rows == 0 && report.failedLines > 0)
        throw Exception("В файле «" + QFileInfo(path).fileName().toStdString() +
                        "» нет ни одной строки, которая читается как вариант; таблица не изменена:\n" +
                        FailureLines(report));
    if (!MayReplaceTable(QStringLiteral("открыть «%1»").arg(QFileInfo(path).fileName())))
        return;
    ShowTable(std::move(opened.table));
    const bool complete = report.failedLines == 0;
    // "Сохранить" writes the table's own format; over a file of another
    // (";" or "," between the fields) it asks first, as over a partly read one.
    SetDocument(QFileInfo(path).absoluteFilePath(), complete && report.delimiter == '\t');
    RememberRecent(QFileInfo(path).absoluteFilePath());
    if (!complete)
        throw Exception("Не все строки файла «" + QFileInfo(path).fileName().toStdString() + "» прочитаны (" +
                        std::to_string(report.failedLines) + " из " +
                        std::to_string(report.failedLines + report.rows) + "):\n" + FailureLines(report) +
                        "\nОстальные строки открыты. Чтобы не потерять непрочитанные строки, «Сохранить» "
                        "запишет таблицу в файл, имя которого вы выберете");
}

void FileCommands::SaveTo(const QString& path)
{
    WriteTableFile(path, model_->Table());
    SetDocument(QFileInfo(path).absoluteFilePath(), true);
    RememberRecent(QFileInfo(path).absoluteFilePath());
}

void FileCommands::Save()
{
    if (savePath_.isEmpty())
        SaveAs();
    else
        SaveTo(savePath_);
}

QString FileCommands::DialogFolder() const
{
    if (!path_.isEmpty())
        return QFileInfo(path_).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void FileCommands::SaveAs()
{
    QFileDialog dialog(form_, QStringLiteral("Сохранить таблицу"), DialogFolder(), kFilters);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tsv"));
    // A file "Сохранить" may not write over is not offered either.
    const QFileInfo current(path_);
    dialog.selectFile(path_.isEmpty()       ? QStringLiteral("варианты.tsv")
                      : savePath_.isEmpty() ? current.completeBaseName() + QStringLiteral(" (таблица).tsv")
                                            : current.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveTo(dialog.selectedFiles().front());
}

void FileCommands::OpenWithDialog()
{
    QFileDialog dialog(form_, QStringLiteral("Открыть таблицу"), DialogFolder(), kFilters);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Open(dialog.selectedFiles().front());
}

void FileCommands::Restore()
{
    const QString last = recovery_.LastEnded();
    if (last.isEmpty())
        throw Exception(
            "Нет таблицы для восстановления: ни одна программа, закончившая работу, её не оставила");
    OpenedTable opened = ReadTableFile(last, DecimalSeparator(), true);
    if (!MayReplaceTable(QStringLiteral("восстановить последнюю таблицу")))
        return;
    ShowTable(std::move(opened.table));
    SetDocument({}, false);
    if (opened.report.failedLines > 0)
        throw Exception("Не все строки таблицы восстановлены:\n" + FailureLines(opened.report));
}

void FileCommands::SetDocument(const QString& path, bool mayWriteOver)
{
    path_ = path;
    savePath_ = mayWriteOver ? path : QString();
    modified_ = false;
    UpdateTitle();
}

void FileCommands::UpdateTitle()
{
    // With no file the title stays the program's own.
    if (path_.isEmpty()) {
        form_->setWindowTitle(kProgramTitle);
        form_->setWindowModified(false);
        return;
    }
    form_->setWindowTitle(kProgramTitle + QStringLiteral(" — ") + QFileInfo(path_).fileName() +
                          QStringLiteral("[*]"));
    form_->setWindowModified(modified_);
}

QStringList FileCommands::RecentFiles() const
{
    return Settings().value(QStringLiteral("recentFiles")).toStringList();
}

void FileCommands::RememberRecent(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles)
        files.removeLast();
    QSettings settings = Settings();
    settings.setValue(QStringLiteral("recentFiles"), files);
    FillRecentMenu();
}

void FileCommands::OpenRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        // Moved or deleted since: the list no longer offers it.
        QStringList files = RecentFiles();
        files.removeAll(path);
        QSettings settings = Settings();
        settings.setValue(QStringLiteral("recentFiles"), files);
        FillRecentMenu();
        throw Exception("Файла «" + QDir::toNativeSeparators(path).toStdString() +
                        "» больше нет; он убран из списка недавних файлов");
    }
    Open(path);
}

void FileCommands::FillRecentMenu()
{
    recent_->clear();
    const QStringList files = RecentFiles();
    int number = 0;
    for (const QString& path : files) {
        ++number;
        QAction* item =
            recent_->addAction(QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { RunGuarded([&] { OpenRecent(path); }); });
    }
    // An empty list says so: the submenu itself stays, and keeps its place
    // for keyboard navigation.
    if (files.isEmpty())
        recent_->addAction(QStringLiteral("(нет)"))->setEnabled(false);
}

bool FileCommands::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->acceptProposedAction();
        // Opened once the drag has ended: the error box must not run inside it.
        QTimer::singleShot(0, this, [this, path] { RunGuarded([&] { Open(path); }); });
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
