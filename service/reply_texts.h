#pragma once

// The texts of the controllers' replies, in the user's language: one builder per reply family
// (WM_DEVICE_REPLY for dialects 0 and 2, WM_DEVICE_REPLY2 for dialects 1 and 3). The main frame
// shows them in its status bar and log pane; the device dialogs that take the same replies while
// they are open use them too. Each family counts the blocks acknowledged in the running transfer
// for its packet texts; the counters live for the whole process and belong to these builders.

#include <QColor>
#include <QDateTime>
#include <QString>

// The colours of an operation text in the status bar.
inline const QColor kOperationSuccessColour(30, 153, 67);
inline const QColor kOperationFailureColour(255, 0, 0);

struct ReplyText
{
    QString text; // begins with the time prefix
    bool success = true;
    QColor colour() const { return success ? kOperationSuccessColour : kOperationFailureColour; }
};

// ">>>HH:MM:SS:" of the local time: every operation text and operation log line begins with it.
// Read from the clock once a second at most: a transfer asks for it with every frame.
QString operationTimePrefix();
QString operationTimePrefix(const QDateTime& localTime);

struct ReplyConflictNotice;
// The log pane's line, without the time prefix, for two controllers that answered one frame of a
// transfer differently.
QString ReplyConflictText(const ReplyConflictNotice& conflict);

// The text of a first-family reply: `kind` is the command answered, `result` the controller's
// code (1 accepted, 171 transfer finished).
ReplyText DescribeReplyCode(int kind, int result);
// The text of a second-family reply (result 0 accepted). Note the argument order: result first.
ReplyText DescribeReplyStatus(int result, int kind);
