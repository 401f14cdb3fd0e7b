#include "Unit5.h"

#include "page/WorkFiles.h"
#include "web/Browser.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent)
    : Form(QStringLiteral("Tamsel算命-科学育儿"), QSize(382, 285), Placement::Desktop, parent) {
    setObjectName(QStringLiteral("Form5"));
    WebBrowser1 = new tamsel::web::Browser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(0, 2, 384, 284);
}

void TForm5::ShowKnowledgePage(tamsel::readings::KnowledgeTopic topic) {
    const QString path =
        tamsel::readings::SaveKnowledgePage(topic, tamsel::page::ProgramDirectory());
    WebBrowser1->Navigate(path);
    show();
    raise();
    activateWindow();
}
