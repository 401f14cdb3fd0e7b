#include "Skins.h"

#include "data/DataPaths.h"
#include "data/Gbk.h"

#include <QApplication>
#include <QFile>

namespace tamsel::app {

QString SkinFile(int number) {
    return DataFile(QStringLiteral("skins/%1.skn").arg(number));
}

bool LoadSkin(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString sheet = gbk::Decode(file.readAll());
    if (sheet.trimmed().isEmpty()) return false;
    qApp->setStyleSheet(sheet);
    return true;
}

} // namespace tamsel::app
