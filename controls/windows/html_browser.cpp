#include "controls/windows/html_browser.h"

#include "controls/windows/desktop_opener.h"

CHtmlBrowser::CHtmlBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { OnLinkClicked(link); });
}

bool CHtmlBrowser::isRemote(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return !scheme.isEmpty() && scheme != u"file" && scheme != u"qrc";
}

bool CHtmlBrowser::isBrowserLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

void CHtmlBrowser::OnLinkClicked(const QUrl& link)
{
    const QUrl target = source().resolved(link);
    if (isRemote(target)) {
        if (isBrowserLink(target))
            openWithDesktop(target);
        return;
    }
    setSource(target);
}
