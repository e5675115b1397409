#include "controls/html_ctrl.h"

#include <QDesktopServices>

namespace {

CHtmlCtrl::UrlOpener& urlOpener()
{
    static CHtmlCtrl::UrlOpener opener = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

} // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { OnLinkClicked(link); });
}

CHtmlCtrl::UrlOpener CHtmlCtrl::setUrlOpener(UrlOpener opener)
{
    return std::exchange(urlOpener(), std::move(opener));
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
        if (isBrowserLink(target) && urlOpener())
            urlOpener()(target);
        return;
    }
    setSource(target);
}
