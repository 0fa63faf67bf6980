#include "ui/output/OutputModuleLoader.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#ifndef VELTARON_BUILD_DIR
#error                                                                                                       \
    "VELTARON_BUILD_DIR, VELTARON_BUILT_OUTPUT_MODULE and VELTARON_INSTALLED_OUTPUT_MODULE are set by the build"
#endif

QString OutputModulePathFor(const QString& programFile)
{
    if (programFile.startsWith(QStringLiteral(VELTARON_BUILD_DIR "/")))
        return QStringLiteral(VELTARON_BUILT_OUTPUT_MODULE);
    return QDir::cleanPath(QFileInfo(programFile).path() +
                           QStringLiteral("/" VELTARON_INSTALLED_OUTPUT_MODULE));
}

const OutputModule& LoadOutputModule(const QString& path)
{
    const auto fail = [&path](const QString& reason) {
        throw Exception(
            QStringLiteral("Не удалось загрузить модуль вывода «%1»: %2").arg(path, reason).toStdString());
    };
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        fail(QString::fromLocal8Bit(dlerror()));
    using Entry = const OutputModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(library, kOutputModuleEntry));
    const OutputModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kOutputModuleVersion) {
        dlclose(library);
        fail(QStringLiteral("это не модуль этой версии программы"));
    }
    // Never unloaded: what it made (dialogs, generators) may outlive any one use.
    return *module;
}

const OutputModule& Output()
{
    static const OutputModule* loaded = nullptr;
    if (!loaded)
        loaded = &LoadOutputModule(OutputModulePathFor(QCoreApplication::applicationFilePath()));
    return *loaded;
}
