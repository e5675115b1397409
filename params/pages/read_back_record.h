#pragma once

// ReadBackRecord: the screen parameters the read-back page holds apart from the wizard's own: what
// a controller reported or a screen configuration file held. Only the fields a controller reports
// travel from a reply into the record, and from the record into the wizard's parameters when the
// user takes them; everything else keeps the value it had. The page shows the record through
// ReadBackTexts, and `lxtool read-back` prints its fieldValues.

#include "model/project/screen_info.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The frequency a controller reports, as the position in the frequency list a screen keeps. A
// controller answers with the value its screen header holds (0, 60, 80, ... 200), which reads as
// that value's position; a position 0..8 stays as it is; anything else reads as 8.
int ReadBackFrequency(int reported);

// The texts the read-back page shows for a record; a list entry whose position lies outside its
// list shows empty.
struct ReadBackTexts
{
    QString module;
    QString color;
    QString width;
    QString height;
    QString dataPolarity;
    QString oePolarity;
    QString memory;
    QString frequency;
    QString signalDelay;
    QString optimize;
    QString scanMode;
    bool use138 = false;
};

class ReadBackRecord
{
public:
    // The record starts with a screen's defaults.
    ScreenInfo& info() { return m_info; }
    const ScreenInfo& info() const { return m_info; }

    // Takes the reported fields of a controller's "HS" reply. False, with the record unchanged,
    // when the reply does not parse.
    bool TakeReply(const QByteArray& reply);
    // Copies the reported fields of `from` (the frequency by ReadBackFrequency).
    void TakeReported(const ScreenInfo& from);
    // Copies the reported fields into the wizard's parameters.
    void UseIn(ScreenInfo& params) const;

    ReadBackTexts texts() const;
    // The reported fields as (name, value) pairs, in the order they are copied.
    QList<std::pair<QString, int>> fieldValues() const;

private:
    ScreenInfo m_info;
};
