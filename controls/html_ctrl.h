#pragma once

// The browser of the HTML window: it shows local pages and hands web and mail links (http,
// https, mailto) to the user's own browser through an opener that tests can replace. The pages
// can come from the network, so a link of any other scheme is ignored.

#include <QTextBrowser>
#include <QUrl>

#include <functional>

class CHtmlCtrl : public QTextBrowser
{
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit CHtmlCtrl(QWidget* parent = nullptr);

    // Replaces the program-wide opener of remote links (QDesktopServices at the start); returns
    // the one it replaced.
    static UrlOpener setUrlOpener(UrlOpener opener);
    // True for a link that is not a page of this computer.
    static bool isRemote(const QUrl& url);
    // True for a remote link that may go to the user's own browser or mail program.
    static bool isBrowserLink(const QUrl& url);

private:
    void OnLinkClicked(const QUrl& link);
};
