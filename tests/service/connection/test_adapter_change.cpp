// The change of a local network adapter through NetworkManager: the nmcli argument lists, the
// checks before anything is changed, and a failing step, with a scripted command runner.

#include "service/connection/adapter_change.h"
#include "tests/service/service_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using testsupport::ran;

namespace {

const DeviceConnection kWired{u"5fb06bd0-0bb0-7ffb-45f1-d6edd65f3e03"_s, u"802-3-ethernet"_s};

AdapterChangeRequest staticRequest()
{
    AdapterChangeRequest request;
    request.device = u"enp3s0"_s;
    request.ip = u"192.168.1.20"_s;
    request.mask = u"255.255.255.0"_s;
    request.gateway = u"192.168.1.1"_s;
    return request;
}

TEST(AdapterChangeCommands, StaticDhcpAndMacArgumentLists)
{
    const QStringList modify = {u"connection"_s, u"modify"_s, u"uuid"_s, kWired.uuid};
    const QStringList up = {u"connection"_s, u"up"_s, u"uuid"_s, kWired.uuid};

    AdapterChangeRequest zeroGateway = staticRequest();
    zeroGateway.gateway = u"0.0.0.0"_s;
    AdapterChangeRequest emptyGateway = staticRequest();
    emptyGateway.gateway.clear();
    AdapterChangeRequest dhcp = staticRequest();
    dhcp.dhcp = true;
    AdapterChangeRequest mac = staticRequest();
    mac.mac = u"60-00-1a-2b-3c-4d"_s;

    struct Case
    {
        const char* name;
        AdapterChangeRequest request;
        DeviceConnection connection;
        std::vector<QStringList> expected;
    };
    const Case cases[] = {
        {"static",
         staticRequest(),
         kWired,
         {modify + QStringList{u"ipv4.method"_s, u"manual"_s, u"ipv4.addresses"_s,
                               u"192.168.1.20/24"_s, u"ipv4.gateway"_s, u"192.168.1.1"_s},
          up}},
        // One empty argument clears a gateway the connection had.
        {"static with gateway 0.0.0.0",
         zeroGateway,
         kWired,
         {modify + QStringList{u"ipv4.method"_s, u"manual"_s, u"ipv4.addresses"_s,
                               u"192.168.1.20/24"_s, u"ipv4.gateway"_s, QString()},
          up}},
        {"static without gateway",
         emptyGateway,
         kWired,
         {modify + QStringList{u"ipv4.method"_s, u"manual"_s, u"ipv4.addresses"_s,
                               u"192.168.1.20/24"_s, u"ipv4.gateway"_s, QString()},
          up}},
        // The address fields are not read for DHCP.
        {"dhcp",
         dhcp,
         kWired,
         {modify + QStringList{u"ipv4.method"_s, u"auto"_s, u"ipv4.addresses"_s, QString(),
                               u"ipv4.gateway"_s, QString()},
          up}},
        {"mac",
         mac,
         kWired,
         {modify + QStringList{u"ipv4.method"_s, u"manual"_s, u"ipv4.addresses"_s,
                               u"192.168.1.20/24"_s, u"ipv4.gateway"_s, u"192.168.1.1"_s},
          modify + QStringList{u"802-3-ethernet.cloned-mac-address"_s, u"60:00:1A:2B:3C:4D"_s},
          up}},
        {"mac of a wifi adapter",
         mac,
         DeviceConnection{u"c0ffee00-0000-4000-8000-000000000001"_s, u"802-11-wireless"_s},
         {QStringList{u"connection"_s, u"modify"_s, u"uuid"_s,
                      u"c0ffee00-0000-4000-8000-000000000001"_s, u"ipv4.method"_s, u"manual"_s,
                      u"ipv4.addresses"_s, u"192.168.1.20/24"_s, u"ipv4.gateway"_s,
                      u"192.168.1.1"_s},
          {u"connection"_s, u"modify"_s, u"uuid"_s, u"c0ffee00-0000-4000-8000-000000000001"_s,
           u"802-11-wireless.cloned-mac-address"_s, u"60:00:1A:2B:3C:4D"_s},
          {u"connection"_s, u"up"_s, u"uuid"_s, u"c0ffee00-0000-4000-8000-000000000001"_s}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkAdapterRequest(c.request), QString()) << c.name;
        EXPECT_EQ(adapterChangeCommands(c.request, c.connection), c.expected) << c.name;
    }
}

TEST(AdapterChangeCommands, RequestsThatCannotBeCarriedOutAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(AdapterChangeRequest&)> change;
        QString key;
    };
    const Case cases[] = {
        {"no adapter", [](AdapterChangeRequest& r) { r.device.clear(); }, u"NoAdapterSelected"_s},
        {"half an address", [](AdapterChangeRequest& r) { r.ip = u"192.168.1"_s; },
         u"InvalidAddress"_s},
        {"mask with a gap", [](AdapterChangeRequest& r) { r.mask = u"255.0.255.0"_s; },
         u"InvalidAddress"_s},
        {"empty mask", [](AdapterChangeRequest& r) { r.mask = u"0.0.0.0"_s; }, u"InvalidAddress"_s},
        {"bad gateway", [](AdapterChangeRequest& r) { r.gateway = u"1.2.3.400"_s; },
         u"InvalidAddress"_s},
        {"bad mac", [](AdapterChangeRequest& r) { r.mac = u"60-00-1A-2B-3C"_s; }, u"InvalidMac"_s},
    };
    for (const Case& c : cases) {
        AdapterChangeRequest request = staticRequest();
        c.change(request);
        EXPECT_EQ(checkAdapterRequest(request), c.key) << c.name;
    }
    EXPECT_EQ(prefixLengthOfMask(u"255.255.255.255"_s), 32);
    EXPECT_EQ(prefixLengthOfMask(u"255.255.128.0"_s), 17);
}

TEST(AdapterChangeCommands, TerseActiveConnectionListIsReadWithItsEscapes)
{
    const QByteArray output = "Warning: nmcli (1.46.0) and NetworkManager (1.44.2) versions don't "
                              "match. Restarting NetworkManager is advised.\n"
                              "lo:loopback:0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10\n"
                              "enp3s0:802-3-ethernet:5fb06bd0-0bb0-7ffb-45f1-d6edd65f3e03\n"
                              "wl\\:p2s0:802-11-wireless:c0ffee00-0000-4000-8000-000000000001\n";
    EXPECT_FALSE(connectionOfDevice(output, u"Warning"_s));
    EXPECT_FALSE(connectionOfDevice(output, u"eth9"_s));
    const auto wired = connectionOfDevice(output, u"enp3s0"_s);
    ASSERT_TRUE(wired);
    EXPECT_EQ(wired->uuid, kWired.uuid);
    EXPECT_EQ(wired->type, u"802-3-ethernet"_s);
    EXPECT_EQ(connectionOfDevice(output, u"wl:p2s0"_s)->uuid,
              u"c0ffee00-0000-4000-8000-000000000001"_s);
}

// NetworkManager as a working system answers it; `failing` names the first argument list that
// fails, by its property.
CommandResult networkManager(const QStringList& arguments, const QString& failing = {})
{
    if (arguments.contains(u"RUNNING"_s))
        return ran(0, "running\n");
    if (arguments.contains(u"permissions"_s))
        return ran(0, "org.freedesktop.NetworkManager.settings.modify.system:yes\n"
                      "org.freedesktop.NetworkManager.network-control:auth\n");
    if (arguments.contains(u"DEVICE,TYPE,UUID"_s))
        return ran(0, "lo:loopback:0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10\n"
                      "enp3s0:802-3-ethernet:5fb06bd0-0bb0-7ffb-45f1-d6edd65f3e03\n");
    if (!failing.isEmpty() && arguments.contains(failing))
        return ran(4, "Error: failed to modify connection: insufficient privileges.\n");
    return ran(0);
}

TEST(RunAdapterChange, AllStepsRunInOrderOnTheAdaptersConnection)
{
    testsupport::ScriptedRunner runner([](const QStringList& a) { return networkManager(a); });
    AdapterChangeRequest request = staticRequest();
    request.mac = u"60-00-1A-2B-3C-4D"_s;
    const AdapterChangeResult result = runAdapterChange(runner, request, [] { return false; });
    EXPECT_TRUE(result.changed);
    const std::vector<QStringList> calls = runner.calls();
    ASSERT_EQ(calls.size(), 6u);
    const std::vector<QStringList> changes(calls.begin() + 3, calls.end());
    EXPECT_EQ(changes, adapterChangeCommands(request, kWired));
}

TEST(RunAdapterChange, NothingChangesWithoutNetworkManagerOrTheRight)
{
    struct Case
    {
        const char* name;
        testsupport::ScriptedRunner::Answer answer;
        QString key;
    };
    const Case cases[] = {
        {"not installed", [](const QStringList&) { return CommandResult{}; },
         u"NetworkManagerMissing"_s},
        {"not running", [](const QStringList&) { return ran(0, "stopped\n"); },
         u"NetworkManagerNotRunning"_s},
        {"no right",
         [](const QStringList& a) {
             if (a.contains(u"permissions"_s))
                 return ran(0, "org.freedesktop.NetworkManager.settings.modify.system:no\n");
             return networkManager(a);
         },
         u"NoRightToChangeAdapter"_s},
        {"no connection",
         [](const QStringList& a) {
             if (a.contains(u"DEVICE,TYPE,UUID"_s))
                 return ran(0, "lo:loopback:0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10\n");
             return networkManager(a);
         },
         u"AdapterHasNoConnection"_s},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedRunner runner(c.answer);
        const AdapterChangeResult result =
            runAdapterChange(runner, staticRequest(), [] { return false; });
        EXPECT_FALSE(result.changed) << c.name;
        EXPECT_EQ(result.reasonKey, c.key) << c.name;
        for (const QStringList& call : runner.calls())
            EXPECT_FALSE(call.contains(u"modify"_s) || call.contains(u"up"_s)) << c.name;
    }
}

TEST(RunAdapterChange, AWarningOfNmcliDoesNotHideThatNetworkManagerRuns)
{
    const QByteArray warning = "Warning: nmcli (1.46.0) and NetworkManager (1.44.2) versions don't "
                               "match. Restarting NetworkManager is advised.\n";
    // Standard error is merged with the answer, before or after it.
    for (const QByteArray& output :
         {QByteArray(warning + "running\n"), QByteArray("running\n" + warning)}) {
        testsupport::ScriptedRunner runner([&](const QStringList& a) {
            if (a.contains(u"RUNNING"_s))
                return ran(0, output);
            if (a.contains(u"permissions"_s))
                return ran(0,
                           warning + "org.freedesktop.NetworkManager.settings.modify.system:yes\n");
            return networkManager(a);
        });
        const AdapterChangeResult result =
            runAdapterChange(runner, staticRequest(), [] { return false; });
        EXPECT_TRUE(result.changed) << result.reasonKey.toStdString() << " for " << output.data();
    }
}

TEST(RunAdapterChange, AStopIsHeededOnlyBeforeTheConnectionIsChanged)
{
    struct Case
    {
        const char* name;
        std::function<bool(const std::vector<QStringList>& calls)> stopped;
        bool changed;
        std::size_t calls;
    };
    const auto modified = [](const std::vector<QStringList>& calls) {
        return std::any_of(calls.begin(), calls.end(),
                           [](const QStringList& call) { return call.contains(u"modify"_s); });
    };
    const Case cases[] = {
        {"stopped while NetworkManager is asked", [](const auto&) { return true; }, false, 3},
        // A changed connection left down would keep settings the adapter does not have.
        {"stopped once the connection was changed", modified, true, 5},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedRunner runner([](const QStringList& a) { return networkManager(a); });
        const AdapterChangeResult result =
            runAdapterChange(runner, staticRequest(), [&] { return c.stopped(runner.calls()); });
        EXPECT_EQ(result.changed, c.changed) << c.name;
        EXPECT_EQ(runner.calls().size(), c.calls) << c.name;
        EXPECT_EQ(result.reasonKey, c.changed ? QString() : u"AdapterChangeStopped"_s) << c.name;
    }
}

TEST(RunAdapterChange, AFailingStepIsReportedWithItsOwnTextAndEndsTheChange)
{
    testsupport::ScriptedRunner runner(
        [](const QStringList& a) { return networkManager(a, u"ipv4.method"_s); });
    AdapterChangeRequest request = staticRequest();
    request.gateway.clear();
    const AdapterChangeResult result = runAdapterChange(runner, request, [] { return false; });
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.reasonKey, u"AdapterChangeFailed"_s);
    // The empty argument that clears the gateway shows as one the user can type.
    EXPECT_EQ(result.failedCommand,
              u"nmcli connection modify uuid 5fb06bd0-0bb0-7ffb-45f1-d6edd65f3e03 ipv4.method "
              "manual ipv4.addresses 192.168.1.20/24 ipv4.gateway ''"_s);
    EXPECT_EQ(result.errorText, u"Error: failed to modify connection: insufficient privileges."_s);
    // The connection is not brought up with half its settings.
    EXPECT_FALSE(runner.calls().back().contains(u"up"_s));
}

} // namespace
