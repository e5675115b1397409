#pragma once

// MakerNotices: what the main frame shows of the maker's notices, read from "advert.ini" by
// MakerNoticesFeed. The texts rotate in status pane 3; the links and the contacts sit behind the
// help menu's generated items. A plain value: the frame keeps its own copy.

#include <QList>
#include <QString>
#include <QStringList>

struct MakerContact
{
    QString name;   // shown in the help menu
    QString number; // the number the chat link is built from
};

struct MakerNotices
{
    static constexpr int kDefaultRotation_ms = 2500;

    bool loaded = false; // false when notices are off or the program has no "Advert" folder
    int rotation_ms = kDefaultRotation_ms;
    QString webLink;
    QString helpLink;
    QString updateName; // the help menu's update item
    QString updatePath; // the file behind it
    QStringList texts;  // in file order
    QList<MakerContact> contacts;
};
