// The Smart module wizard run forward from the command line: `smart-chain` opens the wizard's
// pages on a fresh record, answers each page as given, presses Next, and closes the wizard from
// the tracing dialog. It prints every batch of live commands, the exit packet, a page's refusal
// and the record the pages left. With --comm-config the same sends then go, in order, to the
// controller named, each awaited. Meant to run beside controller-sim on loopback.

#include "tools/lxtool/support/command_registry.h"
#include "tools/lxtool/support/no_smart_params_host.h"
#include "tools/lxtool/support/recording_prompts.h"
#include "tools/lxtool/support/smart_controller.h"
#include "tools/lxtool/support/smart_record_fields.h"

#include "comm/comm_library.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_grid.h"
#include "params/smart/smart_settings.h"
#include "params/smart/smart_wizard_dlg.h"
#include "params/smart/tracing_point_dialog.h"
#include "params/smart/wizard_pages/smart_basic_information_page.h"
#include "params/smart/wizard_pages/smart_colour_page.h"
#include "params/smart/wizard_pages/smart_data_polarity_page.h"
#include "params/smart/wizard_pages/smart_line_height_page.h"
#include "params/smart/wizard_pages/smart_output_enable_page.h"
#include "params/smart/wizard_pages/smart_scan_type_page.h"
#include "service/service_host.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The identifier the record names when no --device is given and a controller is still chosen.
const QString kUnnamedDevice = QStringLiteral("SMART");

// A send of the wizard: a batch of live commands, or the exit packet.
struct SmartSend
{
    bool exit = false;
    QByteArray batch;
};

// The wizard's host: the Smart sends are printed and kept, in order; nothing else is asked of it
// (the wizard sends no block, name or query).
class ChainParamsHost : public NoSmartParamsHost
{
public:
    CProjectDocument* document() override { return nullptr; }
    int selectedScreenIndex() const override { return -1; }
    bool hasSerialControllers() const override { return false; }
    bool hasNetworkControllers() const override { return false; }
    int findPortDevice(int) const override { return -1; }
    bool busy() const override { return false; }
    bool sendFile(int, const QByteArray&, QObject*) override { return false; }
    ParamsSendResult sendParameterCommand(QObject*, std::uint8_t) override { return {}; }
    QString replyText(const WindowMessage&) override { return {}; }
    void endDeviceOperation() override {}
    std::optional<ScreenInfo> lastConfiguration() override { return std::nullopt; }
    void keepLastConfiguration(const ScreenInfo&) override {}
    void addNewScreen(const ScreenInfo&) override {}
    void screenParametersChanged(int) override {}

    ParamsSendResult SendSmartParameter(QObject*, const CSmartSettings& record,
                                        const QByteArray& batch) override
    {
        if (!chosen(record))
            return {};
        lxtool::out() << "batch " << batch.toHex() << '\n';
        sends.push_back({false, batch});
        return {true, {}};
    }
    ParamsSendResult SendSmartExit(QObject*, const CSmartSettings& record) override
    {
        if (!chosen(record))
            return {};
        lxtool::out() << "exit\n";
        sends.push_back({true, {}});
        return {true, {}};
    }
    QString resourceFolder() const override { return {}; }
    UserPrompts& prompts() override { return m_prompts; }

    QString takeLastMessage() { return std::exchange(m_prompts.lastKey, QString()); }

    std::vector<SmartSend> sends;

private:
    // As the program's send routine: nothing goes out while the record has chosen none.
    static bool chosen(const CSmartSettings& record)
    {
        return SmartDeviceChosen(record) && record.deviceMedium != -1;
    }

    RecordingPrompts m_prompts;
};

// What the user answers on each page; picks are item data, -1 for none.
struct ChainAnswers
{
    QString name;
    int width = 0;
    int dataPolarity = -1;
    int oePolarity = -1;
    std::vector<int> channels; // the visible colour lists, from state A; the page's own when empty
    int rows = 0;
    int litRows = -1;
};

void pick(QComboBox* list, int data)
{
    list->setCurrentIndex(list->findData(data));
}

// Puts the answers into the controls of `page`, as the user would before pressing Next.
void answerPage(SmartWizardPage& page, const ChainAnswers& answers, int colorType)
{
    if (auto* basic = dynamic_cast<CSmartBasicInformationPage*>(&page)) {
        basic->nameEdit()->setText(answers.name);
        basic->widthEdit()->setNumber(answers.width);
        // A click on Next takes the focus from the width first, which corrects what was typed.
        basic->OnWidthTyped();
    } else if (auto* data = dynamic_cast<CSmartDataPolarityPage*>(&page)) {
        pick(data->picks(), answers.dataPolarity);
    } else if (auto* oe = dynamic_cast<CSmartOutputEnablePage*>(&page)) {
        pick(oe->picks(), answers.oePolarity);
    } else if (auto* colour = dynamic_cast<CSmartColourPage*>(&page)) {
        const size_t visible = size_t(VisibleColourStates(colorType));
        for (size_t state = 0; state < std::min(visible, answers.channels.size()); ++state)
            pick(colour->colourList(int(state)), answers.channels[state]);
    } else if (auto* height = dynamic_cast<CSmartLineHeightPage*>(&page)) {
        height->rowsEdit()->setNumber(answers.rows);
    } else if (auto* scan = dynamic_cast<CSmartScanTypePage*>(&page)) {
        pick(scan->litRowsList(), answers.litRows);
    }
}

// How a refusal is printed: the row count out of range and the scan page without a pick, which
// the pages refuse without a text of their own, get short names.
QString refusalName(const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("scan");
    if (key == u"SmartNumberRange")
        return QStringLiteral("range");
    return key;
}

// Runs the pages forward with `answers` until the tracing dialog opens, which is then closed and
// ends the wizard. A page that refuses Next ends the wizard as Cancel does; false then.
bool runChain(ChainParamsHost& host, CSmartSettings& record, const ChainAnswers& answers)
{
    CSmartWizardDlg wizard(host, record);
    bool tracingClosed = false;
    wizard.setTracingRunner([&tracingClosed](CSmartWizardDlg& wizard) {
        CTracingPointDialog dialog(wizard.host(), wizard.record(), &wizard);
        // It opens (the first tracing point goes out) and its done button is pressed.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        dialog.exec();
        tracingClosed = true;
        return CSmartWizardDlg::TracingEnd::Closed;
    });
    while (SmartWizardPage* page = wizard.page()) {
        answerPage(*page, answers, record.colorType);
        host.takeLastMessage();
        page->OnNext();
        if (tracingClosed)
            return true;
        if (wizard.page() == page) {
            lxtool::out() << "refused " << refusalName(host.takeLastMessage()) << '\n';
            wizard.reject();
            return false;
        }
    }
    return false;
}

void printSmartRecord(const CSmartSettings& record)
{
    QTextStream& out = lxtool::out();
    const std::uint8_t* c = record.channelOrder;
    // Bytes print as numbers, not as characters.
    out << "record settingsName " << record.settingsName << '\n';
    out << "record colorType " << int(record.colorType) << '\n';
    out << "record moduleWidth " << record.moduleWidth << '\n';
    out << "record moduleHeight " << record.moduleHeight << '\n';
    out << "record litRows " << record.litRows << '\n';
    out << "record dataPolarityAutoSwitch " << int(record.dataPolarityAutoSwitch) << '\n';
    out << "record dataPolarity " << int(record.dataPolarity) << '\n';
    out << "record oeAutoSwitch " << int(record.oeAutoSwitch) << '\n';
    out << "record oePolarity " << int(record.oePolarity) << '\n';
    out << "record colorAutoSwitch " << int(record.colorAutoSwitch) << '\n';
    out << "record channelOrder " << int(c[0]) << ',' << int(c[1]) << ',' << int(c[2]) << ','
        << int(c[3]) << '\n';
}

// The controller reached through the communication library.
struct ControllerPath
{
    explicit ControllerPath(const CommConfig& config)
        : config(config)
        , comm(config)
        , host(lxtool::makeSmartServiceHost(comm))
    {
        comm.SetMainWnd(&receiver);
    }

    CommConfig config;
    CCommLibrary comm;
    lxtool::Receiver receiver;
    std::unique_ptr<ServiceHost> host;
    SmartChoice choice;
};

// Each send to the controller, waiting for its reply; the reason of the first that failed.
QString sendToController(ControllerPath& path, const std::vector<SmartSend>& sends)
{
    for (const SmartSend& send : sends) {
        const SendResult sent =
            send.exit ? SendSmartExit(*path.host, &path.receiver, path.choice)
                      : SendSmartParameter(*path.host, &path.receiver, path.choice, send.batch);
        if (!sent.sent)
            return languageText(sent.reasonKey);
        if (QString reason = lxtool::awaitSmartReplies(path.receiver, path.choice, 1);
            !reason.isEmpty())
            return reason;
    }
    return {};
}

std::optional<std::vector<int>> parseChannels(const QString& text)
{
    std::vector<int> channels;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        channels.push_back(part.toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (channels.size() > 4)
        return std::nullopt;
    return channels;
}

std::optional<ChainAnswers> readAnswers(const lxtool::ParsedArguments& parsed)
{
    const auto number = [&](const char* name, qint64 minimum, qint64 maximum) {
        return lxtool::numberOption(parsed, QString::fromLatin1(name), minimum, maximum);
    };
    // The width field holds two digits.
    const auto width = number("width", 0, 99);
    const auto dataPolarity = number("data-polarity", INT_MIN, INT_MAX);
    const auto oePolarity = number("oe", INT_MIN, INT_MAX);
    const auto rows = number("rows", INT_MIN, INT_MAX);
    const auto litRows = number("lit-rows", INT_MIN, INT_MAX);
    if (!parsed.options.contains(QStringLiteral("name"))) {
        lxtool::err() << "lxtool: --name is required\n";
        return std::nullopt;
    }
    if (!width || !dataPolarity || !oePolarity || !rows || !litRows)
        return std::nullopt;
    ChainAnswers answers{parsed.options.value(QStringLiteral("name")),
                         int(*width),
                         int(*dataPolarity),
                         int(*oePolarity),
                         {},
                         int(*rows),
                         int(*litRows)};
    if (parsed.options.contains(QStringLiteral("channels"))) {
        const auto channels = parseChannels(parsed.options.value(QStringLiteral("channels")));
        if (!channels)
            return std::nullopt;
        answers.channels = *channels;
    }
    return answers;
}

const QStringList kChainOptions = {
    QStringLiteral("comm-config"), QStringLiteral("device"),        QStringLiteral("name"),
    QStringLiteral("width"),       QStringLiteral("data-polarity"), QStringLiteral("oe"),
    QStringLiteral("channels"),    QStringLiteral("rows"),          QStringLiteral("lit-rows")};

} // namespace

LXTOOL_COMMAND(runSmartChain, "smart-chain",
               "[--no-device] [--comm-config FILE --device NAME] --name TEXT --width W "
               "--data-polarity P --oe P [--channels a,b,...] --rows R --lit-rows L "
               "[FIELD=VALUE ...]",
               "FILE",
               "runs the Smart wizard's pages forward on a fresh record with those answers and "
               "closes it from the tracing dialog: every batch, `exit`, a `refused KEY` (exit 1) "
               "and the record")
{
    const lxtool::Command& self = *lxtool::findCommand(QStringLiteral("smart-chain"));
    QStringList rest = arguments;
    const bool noDevice = rest.removeAll(QStringLiteral("--no-device")) > 0;
    const std::optional<lxtool::ParsedArguments> parsed =
        lxtool::parseArguments(rest, kChainOptions);
    if (!parsed)
        return lxtool::usageError(self);
    const std::optional<ChainAnswers> answers = readAnswers(*parsed);
    const bool toController = parsed->options.contains(QStringLiteral("comm-config"));
    const QString device = parsed->options.value(QStringLiteral("device"), kUnnamedDevice);
    if (!answers ||
        (toController && (noDevice || !parsed->options.contains(QStringLiteral("device")))))
        return lxtool::usageError(self);
    CSmartSettings record;
    for (const QString& assignment : parsed->positional)
        if (!lxtool::setSmartRecordField(record, assignment))
            return lxtool::usageError(self);

    std::unique_ptr<ControllerPath> path;
    if (toController) {
        const std::optional<CommConfig> config =
            lxtool::readCommConfigOption(parsed->options.value(QStringLiteral("comm-config")));
        if (!config)
            return 2;
        LoadStartupLanguage(theLanguageTable(), theSystemSettings());
        path = std::make_unique<ControllerPath>(*config);
        path->choice =
            lxtool::findSmartController(*path->host, path->receiver, device, path->config);
    }
    record.deviceId = noDevice ? QStringLiteral("ID") : device;
    record.deviceMedium = noDevice ? -1 : path ? path->choice.medium : 1;

    ChainParamsHost host;
    const bool finished = runChain(host, record, *answers);
    printSmartRecord(record);
    lxtool::out().flush();
    if (path) {
        if (const QString reason = sendToController(*path, host.sends); !reason.isEmpty()) {
            lxtool::err() << "lxtool: " << reason << Qt::endl;
            return 1;
        }
    }
    return finished ? 0 : 1;
}
