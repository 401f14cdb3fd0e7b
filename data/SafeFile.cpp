#include "SafeFile.h"

#include <QSaveFile>

#include <sys/stat.h>

namespace tamsel {

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || st.st_size != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace tamsel
