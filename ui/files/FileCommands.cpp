#include "ui/files/FileCommands.h"

#include "document/FileMessages.h"
#include "platform/Application.h"
#include "platform/DecimalSeparator.h"
#include "platform/ErrorBox.h"
#include "platform/Exceptions.h"
#include "platform/HandlerGuard.h"
#include "ui/files/RestoreChoice.h"
#include "ui/files/TableFileIo.h"
#include "ui/main/MainUnit.h"
#include "ui/main/ResultsTableModel.h"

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

const QString kFilters = QStringLiteral("Таблицы (*.tsv *.csv *.txt *.dat);;Все файлы (*)");

QSettings Settings()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                         QStringLiteral("/recent.ini"),
                     QSettings::IniFormat);
}

// What a drag carries, as the window takes it: one local file opens; files,
// other addresses and text on the table are refused with a word, anything
// else is not the window's (text on an input field is the field's).
struct Dropped {
    QString file;    // the one local file
    QString refusal; // why it is not opened
    bool Ours() const { return !file.isEmpty() || !refusal.isEmpty(); }
};

Dropped WhatIsDropped(const QMimeData* data, bool onTable)
{
    if (!data)
        return {};
    if (data->hasUrls() && !data->urls().isEmpty()) {
        const QList<QUrl> urls = data->urls();
        if (urls.size() > 1)
            return {{},
                    QStringLiteral("Брошено файлов: %1. Открывается один файл таблицы за раз; бросьте на "
                                   "окно один файл")
                        .arg(urls.size())};
        if (!urls.front().isLocalFile())
            return {{},
                    QStringLiteral("«%1» — не файл на этом компьютере; открываются только файлы таблиц. "
                                   "Сохраните его и откройте файл")
                        .arg(urls.front().toDisplayString())};
        return {urls.front().toLocalFile(), {}};
    }
    if (onTable && data->hasText())
        return {{},
                QStringLiteral("На таблицу брошен текст, а не файл: чтобы добавить его строки, "
                               "скопируйте их и вставьте в таблицу (Ctrl+V)")};
    return {};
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
        // A cleared table belongs to no file: "Сохранить" asks for a name.
        // Open and Restore set their own document after this.
        document_.TableReplaced();
        UpdateTitle();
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
        const bool told = recoveryFailed_;
        recoveryFailed_ = true;
        if (told)
            return;
        QTimer::singleShot(0, form_, [this, message = failure.Message()] {
            ShowErrorBox(Application->Title(), message, form_);
        });
    }
}

void FileCommands::TableChanged()
{
    document_.RowsAdded();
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
    if (!document_.AskBeforeReplacing(model_->Table().RowCounter()))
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
        return !document_.Modified();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void FileCommands::Open(const QString& path)
{
    OpenedTable opened = ReadTableFile(path, DecimalSeparator());
    const TableReadReport& report = opened.report;
    const std::string name = QFileInfo(path).fileName().toStdString();
    ThrowIfNoRows(report, name);
    if (!MayReplaceTable(QStringLiteral("открыть «%1»").arg(QFileInfo(path).fileName())))
        return;
    // Saved on the way (the file being opened was the table's own) or
    // written by another program meanwhile: what opens is the file as it is now.
    if (StampAt(path) != std::optional<FileStamp>(opened.stamp)) {
        opened = ReadTableFile(path, DecimalSeparator());
        ThrowIfNoRows(report, name);
    }
    ShowTable(std::move(opened.table));
    // "Сохранить" writes the table's own format; over a file of another
    // (";" or "," between the fields, not UTF-8) it asks first, as over a
    // partly read one.
    document_.Opened(QFileInfo(path).absoluteFilePath().toStdString(), report, opened.stamp);
    UpdateTitle();
    RememberRecent(QFileInfo(path).absoluteFilePath());
    std::string said = EncodingText(report, name);
    if (report.failedLines > 0)
        said += (said.empty() ? "" : "\n\n") + IncompleteOpenText(report, name);
    if (!said.empty())
        throw Exception(said);
}

void FileCommands::SaveTo(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (document_.AskBeforeWritingOver(absolute.toStdString(), StampAt(absolute)) &&
        !MayWriteOverChangedFile())
        return;
    document_.Saved(absolute.toStdString(), WriteTableFile(path, model_->Table()));
    UpdateTitle();
    RememberRecent(absolute);
}

bool FileCommands::MayWriteOverChangedFile()
{
    // Another program has written the file since it was opened or saved
    // here: its table is not replaced unasked.
    QMessageBox box(QMessageBox::Warning, Application->Title(),
                    QStringLiteral("Файл «%1» изменён другой программой после того, как он был открыт или "
                                   "сохранён здесь. Записать эту таблицу поверх него?")
                        .arg(QFileInfo(FilePath()).fileName()),
                    QMessageBox::Save | QMessageBox::Cancel, form_);
    box.setObjectName(QStringLiteral("ChangedFileBox"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Записать поверх"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

void FileCommands::Save()
{
    if (document_.SavePath().empty())
        SaveAs();
    else
        SaveTo(SavePath());
}

QString FileCommands::DialogFolder() const
{
    if (!document_.Path().empty())
        return QFileInfo(FilePath()).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void FileCommands::SaveAs()
{
    QFileDialog dialog(form_, QStringLiteral("Сохранить таблицу"), DialogFolder(), kFilters);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tsv"));
    // A file "Сохранить" may not write over is not offered either.
    dialog.selectFile(QString::fromStdString(document_.OfferedName()));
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
    const std::vector<RecoveryFile::Ended> ended = recovery_.EndedTables();
    ThrowIfNothingToRestore(ended.size());
    const QString chosen = ended.size() == 1 ? ended.front().path : ChooseEndedTable(ended, form_);
    if (chosen.isEmpty())
        return;
    RecoveryFile::Restored restored = recovery_.Read(chosen, DecimalSeparator());
    ThrowIfNoRestoredRows(restored.table, QFileInfo(chosen).fileName().toStdString());
    if (!MayReplaceTable(QStringLiteral("восстановить последнюю таблицу")))
        return;
    ShowTable(std::move(restored.table));
    // Restored, the table is in no file but the recovery one: unsaved.
    document_.Restored();
    UpdateTitle();
    // Its rows now live in this program's own file; the ended one goes,
    // unless that file could not be written.
    if (!recoveryFailed_)
        recovery_.Forget(chosen);
    const JournalReadReport& report = restored.report;
    if (const std::string torn = TornLinesText(report); !torn.empty())
        throw Exception(torn);
}

void FileCommands::UpdateTitle()
{
    // With no file the title is the program's own, without the mark.
    form_->setWindowTitle(QString::fromStdString(document_.Title()));
    form_->setWindowModified(!document_.Path().empty() && document_.Modified());
}

QStringList FileCommands::RecentFiles() const
{
    return Settings().value(QStringLiteral("recentFiles")).toStringList();
}

void FileCommands::RememberRecent(const QString& path)
{
    std::vector<std::string> list;
    for (const QString& file : RecentFiles())
        list.push_back(file.toStdString());
    QStringList files;
    for (const std::string& file : WithRecent(std::move(list), path.toStdString()))
        files << QString::fromStdString(file);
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

bool FileCommands::OnTable(QObject* watched, QPointF position) const
{
    // A drag comes to the nearest widget that takes drops: the window.
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* table = form_->StringGrid1;
    return widget && (widget == table || table->isAncestorOf(widget) || widget->isAncestorOf(table)) &&
           table->rect().contains(table->mapFrom(widget, position.toPoint()));
}

bool FileCommands::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!WhatIsDropped(drag->mimeData(), OnTable(watched, drag->position())).Ours())
            break;
        // Always a copy: a source told "moved" may delete its file.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const Dropped dropped = WhatIsDropped(drop->mimeData(), OnTable(watched, drop->position()));
        if (!dropped.Ours())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Opened once the drag has ended: the error box must not run inside it.
        QTimer::singleShot(0, this, [this, dropped] {
            RunGuarded([&] {
                if (!dropped.refusal.isEmpty())
                    throw Exception(dropped.refusal.toStdString());
                Open(dropped.file);
            });
        });
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
