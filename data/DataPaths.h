#pragma once
// Where delivered files are found.

#include <QString>

namespace tamsel {

// The directory of delivered files (reference database, skins, sound, pages,
// pictures): TAMSEL_DATA_DIR when set, else share/tamsel beside the
// executable's bin/ directory, which is how both the build tree and an
// installation are laid out.
QString DataDirectory();

// A delivered file by name.
QString DataFile(const QString& name);

} // namespace tamsel
