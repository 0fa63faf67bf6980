#pragma once
// Binds a Qt signal to a handler of a form, the old toolkit's way: the handler is
// a member taking the sender, and it always runs inside the handler guard.

#include "platform/HandlerGuard.h"

#include <QObject>

template <class Source, class Signal, class Form>
QMetaObject::Connection BindEvent(Source* sender, Signal signal, Form* form, void (Form::*handler)(QObject*))
{
    return QObject::connect(sender, signal, form,
                            [form, handler, sender] { RunGuarded([&] { (form->*handler)(sender); }); });
}
