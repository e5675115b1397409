#pragma once

// OperationControl: what the send routine and the reply hub reach of the controller activity:
// the one device operation at a time, its beginning and its end, and the send routine that the
// replies continue.

class DeviceOperation;
class QObject;
class SendRoutine;

class OperationControl
{
public:
    virtual ~OperationControl() = default;

    virtual void BeginDeviceOperation(int dialect, QObject* owner, bool armTimeout,
                                      unsigned timeout_ms) = 0;
    virtual void EndDeviceOperation() = 0;
    virtual bool isBusy() const = 0;
    virtual DeviceOperation& operation() = 0;
    virtual SendRoutine& sendRoutine() = 0;
};
