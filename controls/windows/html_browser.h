#pragma once

// The browser of the HTML window: it shows local pages and hands web and mail links (http,
// https, mailto) to the user's own browser (desktop_opener.h). The pages can come from the
// network, so a link of any other scheme is ignored.

#include <QTextBrowser>
#include <QUrl>

class CHtmlBrowser : public QTextBrowser
{
public:
    explicit CHtmlBrowser(QWidget* parent = nullptr);

    // True for a link that is not a page of this computer.
    static bool isRemote(const QUrl& url);
    // True for a remote link that may go to the user's own browser or mail program.
    static bool isBrowserLink(const QUrl& url);

private:
    void OnLinkClicked(const QUrl& link);
};
