#include "DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tamsel {

QString DataDirectory() {
    const QString overridden = qEnvironmentVariable("TAMSEL_DATA_DIR");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    QString exeDir = QCoreApplication::applicationDirPath();
    if (exeDir.isEmpty()) // no application object: fall back to the process image
        exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir(exeDir + QStringLiteral("/../share/tamsel")).absolutePath();
}

QString DataFile(const QString& name) { return DataDirectory() + u'/' + name; }

} // namespace tamsel
