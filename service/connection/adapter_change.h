#pragma once

// Changing the address of one of this computer's network adapters through NetworkManager: its
// command-line client nmcli is run with argument lists (never a shell line) through the
// program's command runner. Before changing anything the change asks NetworkManager whether it
// runs, whether this user may change connections, and which connection is active on the adapter;
// without any of these it changes nothing and says why. The connection is named by its UUID, since
// several connections may share a name. No widgets: the adapter page calls these on its worker
// thread, tests with a fake runner.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CommandRunner;

// What one change needs, copied from the page before its worker starts.
struct AdapterChangeRequest
{
    QString device; // the system's name of the adapter ("enp3s0")
    bool dhcp = false;
    QString ip; // dotted quads, for a static address only
    QString mask;
    QString gateway; // empty or 0.0.0.0: none
    QString mac;     // a new MAC (six hexadecimal pairs); empty keeps the adapter's own
};

struct AdapterChangeResult
{
    bool changed = false;
    QString reasonKey;     // the language key of why it did not change everything
    QString failedCommand; // the command that failed, as the user could type it
    QString errorText;     // that command's own output
};

// The connection active on a device: its UUID and its type ("802-3-ethernet", "802-11-wireless").
struct DeviceConnection
{
    QString uuid;
    QString type;
};

inline const QString kNmcliProgram = QStringLiteral("nmcli");
// A connection that is brought up may wait for an address this long.
constexpr int kNmcliTimeout_ms = 60000;

// The request's fault as a language key, or an empty text for one that can be carried out.
QString checkAdapterRequest(const AdapterChangeRequest& request);
// The length of the prefix a subnet mask stands for; -1 for a text that is no mask.
int prefixLengthOfMask(const QString& mask);
// The connection of `device` in the output of "nmcli -t -f DEVICE,TYPE,UUID connection show
// --active"; nullopt when no connection is active on the device.
std::optional<DeviceConnection> connectionOfDevice(const QByteArray& terseOutput,
                                                   const QString& device);
// The argument lists of nmcli that carry out a checked request on `connection`, in order: the
// IPv4 settings, the MAC when one is given, then the connection brought up again to apply them.
std::vector<QStringList> adapterChangeCommands(const AdapterChangeRequest& request,
                                               const DeviceConnection& connection);
// Checks NetworkManager, then runs the commands in order and stops at the first that fails.
// `stopRequested` is heeded only before the first command: once the connection has been changed,
// it is brought up again, so that no changed connection is left unapplied.
AdapterChangeResult runAdapterChange(CommandRunner& runner, const AdapterChangeRequest& request,
                                     const std::function<bool()>& stopRequested);
// A command as the user could type it: each argument quoted when it holds blanks or quotes.
QString commandLineText(const QString& program, const QStringList& arguments);
