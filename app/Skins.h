#pragma once
// Skins: a skin file is a style sheet of our own, GBK text, in the folder
// "skins" of the delivered files. Loading one restyles every window of the
// program at once, shown or hidden. The chosen skin is not saved.

#include <QString>

namespace tamsel::app {

// The skin files: 1.skn 淡雅, 2.skn 标准 (loaded at start), 3.skn 经典.
QString SkinFile(int number);

// Loads a skin file into the application. A missing or unreadable file
// changes nothing and reports nothing; returns whether the skin was applied.
bool LoadSkin(const QString& path);

} // namespace tamsel::app
