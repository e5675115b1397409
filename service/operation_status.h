#pragma once

// The status line of a controller dialog (clock, brightness, timed on/off, test patterns): how
// it shows the controller's answer to the dialog's operation and ends that operation. A
// first-family reply (WM_DEVICE_REPLY) is described by DescribeReplyCode, a second-family one
// (WM_DEVICE_REPLY2) by DescribeReplyStatus, each in green for success and red otherwise, on
// the dialog's button face. The main frame has already ended the operation that its time-out
// reports (ReplyTimeoutCode); every other reply ends it here.

class CColourLabel;
class ServiceHost;

void ShowOperationReply(ServiceHost& host, CColourLabel& statusLine, int kind, int result);
void ShowOperationStatus(ServiceHost& host, CColourLabel& statusLine, int kind, int result);
// The same for a setting whose command the reply texts have no success text for (the timed
// restart): a success of either family says "SuccessfullyModified".
void ShowSettingReply(ServiceHost& host, CColourLabel& statusLine, int kind, int result,
                      bool secondFamily);
