#include "platform/Edit.h"

#include "platform/HandlerGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {
// Under X the Delete key carries the character 0x7F; it is an editing key all
// the same, like the arrows.
bool IsEditingKey(int key) { return key == Qt::Key_Delete; }

int KeyCodeOf(char32_t character)
{
    if (character == 8)
        return Qt::Key_Backspace;
    if (character >= 0x20 && character < 0x7F)
        return QChar(static_cast<char16_t>(character)).toUpper().unicode();
    return Qt::Key_unknown;
}
} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::SetTextAndCaret(const QString& newText, int caret)
{
    setText(newText);
    deselect();
    setCursorPosition(caret);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: // setFocus() from the program
        selectAll();
        break;
    default: // a mouse click, the window's re-activation, a closed popup
        break;
    }
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const QList<uint> characters = event->text().toUcs4();
    if (!OnKeyPress || characters.isEmpty() || IsEditingKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Each character passes the hook on its own, as if typed one after another.
    for (const uint character : characters)
        TypeCharacter(event, character, characters.size() == 1);
    event->accept();
}

void TEdit::TypeCharacter(QKeyEvent* event, char32_t character, bool onlyCharacter)
{
    char32_t key = character;
    if (!RunGuarded([&] { OnKeyPress(this, key); }) || key == 0)
        return;
    if (onlyCharacter && key == character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent passedOn(QEvent::KeyPress, KeyCodeOf(key), event->modifiers(), QString::fromUcs4(&key, 1),
                       event->isAutoRepeat());
    QLineEdit::keyPressEvent(&passedOn);
}
