// The adapter page with a scripted NetworkManager: what it shows for an adapter without a gateway
// or one gone from the list, a change that outlives its page, and results of other workers.

#include "platform/threads/worker_thread.h"
#include "service/connection/adapter_change.h"
#include "service/connection/ip_address_edit.h"
#include "service/connection/ip_tool_adapter_page.h"
#include "service/connection/ip_tool_sheet.h"
#include "tests/service/service_support.h"
#include "tests/support/test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using testsupport::processEventsUntil;
using testsupport::ran;

namespace {

constexpr int kWait_ms = 10000;
const QString kLoopbackUuid = u"0bd3e2a4-6e64-4b8f-9d55-6e1f4c2b7a10"_s;

CommandResult loopbackNetworkManager(const QStringList& arguments)
{
    if (arguments.contains(u"RUNNING"_s))
        return ran(0, "running\n");
    if (arguments.contains(u"permissions"_s))
        return ran(0, "org.freedesktop.NetworkManager.settings.modify.system:yes\n");
    if (arguments.contains(u"DEVICE,TYPE,UUID"_s))
        return ran(0, "lo:loopback:" + kLoopbackUuid.toLatin1() + '\n');
    return ran(0);
}

// NetworkManager that holds every "connection modify" until it is let go. Going away, it lets
// go and waits for the workers that outlived their pages, which still call it.
class HeldNetworkManager
{
public:
    HeldNetworkManager()
        : m_gate(m_letGo.get_future().share())
        , m_runner([gate = m_gate](const QStringList& arguments) {
            if (arguments.contains(u"modify"_s))
                gate.wait();
            return loopbackNetworkManager(arguments);
        })
    {}
    ~HeldNetworkManager()
    {
        letGo();
        WorkerThread::joinKeptThreads(kWait_ms);
    }

    void letGo()
    {
        if (!m_gone)
            m_letGo.set_value();
        m_gone = true;
    }
    std::vector<QStringList> calls() const { return m_runner.calls(); }
    bool holding() const
    {
        const std::vector<QStringList> made = calls();
        return std::any_of(made.begin(), made.end(),
                           [](const QStringList& call) { return call.contains(u"modify"_s); });
    }

private:
    std::promise<void> m_letGo;
    std::shared_future<void> m_gate;
    bool m_gone = false;
    testsupport::ScriptedRunner m_runner;
};

void choose(CIpToolAdapterPage& page, int index)
{
    page.adapterList()->setCurrentIndex(index);
    Q_EMIT page.adapterList()->activated(index);
}

TEST(AdapterPage, ShowsNoAddressItsAdapterLacksAndSendsNoGateway)
{
    testsupport::ServiceFrame f;
    CIpToolSheet sheet(f.host(), false);
    CIpToolAdapterPage& page = *sheet.adapterPage();
    ASSERT_EQ(page.adapterList()->currentText(), u"lo"_s);
    // An adapter listed when the page opened, gone since.
    page.adapterList()->addItem(u"eth-gone"_s);

    // The loopback adapter has no gateway: the one another adapter showed does not stay.
    page.gatewayEdit()->setText(u"192.168.7.1"_s);
    choose(page, 0);
    EXPECT_EQ(page.ipEdit()->text(), u"127.0.0.1"_s);
    EXPECT_EQ(page.gatewayEdit()->text(), u"0.0.0.0"_s);

    // A gone adapter shows none of another adapter's values under its name.
    choose(page, 1);
    for (const IpAddressEdit* edit : {page.ipEdit(), page.maskEdit(), page.gatewayEdit()})
        EXPECT_EQ(edit->text(), u"0.0.0.0"_s);

    choose(page, 0);
    testsupport::ScriptedRunner runner(loopbackNetworkManager);
    page.OnSetting();
    ASSERT_TRUE(processEventsUntil([&] { return !page.changing(); }, kWait_ms));
    const std::vector<QStringList> calls = runner.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3], (QStringList{u"connection"_s, u"modify"_s, u"uuid"_s, kLoopbackUuid,
                                     u"ipv4.method"_s, u"manual"_s, u"ipv4.addresses"_s,
                                     u"127.0.0.1/8"_s, u"ipv4.gateway"_s, QString()}));
}

TEST(AdapterPage, AChangeUnderWayOutlivesItsClosedPageAndIsAppliedWhole)
{
    testsupport::ServiceFrame f;
    HeldNetworkManager networkManager;
    auto sheet = std::make_unique<CIpToolSheet>(f.host(), false);
    sheet->adapterPage()->OnSetting();
    ASSERT_TRUE(processEventsUntil([&] { return networkManager.holding(); }, kWait_ms));

    // Closing returns while the change is still held: the page does not wait for all of it.
    sheet.reset();
    networkManager.letGo();
    ASSERT_TRUE(WorkerThread::joinKeptThreads(kWait_ms));
    EXPECT_EQ(networkManager.calls().back(),
              (QStringList{u"connection"_s, u"up"_s, u"uuid"_s, kLoopbackUuid}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.prompts.told.empty());
}

TEST(AdapterPage, TakesOnlyTheResultOfItsOwnWorker)
{
    testsupport::ServiceFrame f;
    HeldNetworkManager networkManager;
    CIpToolSheet sheet(f.host(), false);
    CIpToolAdapterPage& page = *sheet.adapterPage();
    // What a worker kept after an earlier page at this address closed would post.
    AdapterChangeResult foreign;
    foreign.changed = true;
    constexpr WPARAM kNoChangeOfThisPage = 0;

    sendMessage(&page, WM_ADAPTER_CHANGE_DONE, kNoChangeOfThisPage, 0, foreign);
    page.OnSetting();
    ASSERT_TRUE(processEventsUntil([&] { return networkManager.holding(); }, kWait_ms));
    sendMessage(&page, WM_ADAPTER_CHANGE_DONE, kNoChangeOfThisPage, 0, foreign);
    EXPECT_TRUE(page.changing());
    EXPECT_FALSE(page.settingButton()->isEnabled());
    EXPECT_TRUE(f.prompts.told.empty());

    networkManager.letGo();
    ASSERT_TRUE(processEventsUntil([&] { return !page.changing(); }, kWait_ms));
    ASSERT_EQ(f.prompts.told.size(), 1u);
    EXPECT_EQ(f.prompts.told[0].key, u"SuccessfullyModified"_s);
}

} // namespace
