#include "controls/html_ctrl.h"

#include "controls/desktop_opener.h"

CHtmlCtrl::CHtmlCtrl(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { OnLinkClicked(link); });
}

bool CHtmlCtrl::isRemote(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return !scheme.isEmpty() && scheme != u"file" && scheme != u"qrc";
}

bool CHtmlCtrl::isBrowserLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

void CHtmlCtrl::OnLinkClicked(const QUrl& link)
{
    const QUrl target = source().resolved(link);
    if (isRemote(target)) {
        if (isBrowserLink(target))
            openWithDesktop(target);
        return;
    }
    setSource(target);
}
