// What the program announces before its application object exists: the
// renderer limit, Qt Quick's renderer and, only where a view may draw with
// OpenGL, shared OpenGL contexts. A user's own choices are kept.

#include "app/Application.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Case {
    const char* what;
    std::optional<QByteArray> chromiumFlags, quickBackend, rhiBackend; // as the user left them
    QByteArray wantFlags, wantQuickBackend;
    bool wantSharedContexts;
};

void Set(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

TEST(ProcessSettings, RendererAndOpenGlAsTheUserLeftThem) {
    const Case cases[] = {
        {"nothing chosen", {}, {}, {}, "--renderer-process-limit=1", "software", false},
        {"own switches kept",
         QByteArray("--lang=zh-CN"),
         {},
         {},
         "--lang=zh-CN --renderer-process-limit=1",
         "software",
         false},
        {"own renderer limit wins",
         QByteArray("--renderer-process-limit=4"),
         {},
         {},
         "--renderer-process-limit=4",
         "software",
         false},
        {"Qt Quick backend chosen",
         {},
         QByteArray("opengl"),
         {},
         "--renderer-process-limit=1",
         "opengl",
         true},
        {"graphics interface chosen",
         {},
         {},
         QByteArray("opengl"),
         "--renderer-process-limit=1",
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("QTWEBENGINE_CHROMIUM_FLAGS", c.chromiumFlags);
        Set("QT_QUICK_BACKEND", c.quickBackend);
        Set("QSG_RHI_BACKEND", c.rhiBackend);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
        tamsel::app::PrepareProcess();
        EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), c.wantFlags);
        EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), c.wantQuickBackend);
        EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts),
                  c.wantSharedContexts);
    }
}

} // namespace
