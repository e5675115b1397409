#include "params/smart/tracing_point_dialog.h"

#include "model/settings/language_table.h"
#include "params/params_host.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_grid.h"
#include "platform/atomic_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kMargin = 10;
constexpr int kHintHeight = 30;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;

int bounded(int value, int lowest, int highest)
{
    return std::max(lowest, std::min(value, highest));
}

} // namespace

// What the numbering asks of the window: sends through the host, message boxes through its
// prompts, the grid's texts, and the block to the settings files and the Smart settings page.
class CTracingPointDialog::Host : public SmartTracingHost
{
public:
    explicit Host(CTracingPointDialog& dialog)
        : m_dialog(dialog)
    {}

    void sendBatch(const QByteArray& batch) override
    {
        m_dialog.m_host.SendSmartParameter(&m_dialog, m_dialog.m_record, batch);
    }
    void tell(const QString& key) override { m_dialog.m_host.prompts().Tell(&m_dialog, key); }
    PromptAnswer askSaveFile() override
    {
        return m_dialog.m_host.prompts().AskYesNoCancel(&m_dialog, QStringLiteral("IsSaveFile"));
    }
    QByteArray buildBlock(CSmartSettings& record, const SmartGridNumbers& grid) override
    {
        CSmartFileList& files = theFPGAFileList();
        const QByteArray block = BuildParameterBlock(record, grid, files);
        record.parameterFile = files.GetPathByKey(record.settingsKey);
        return block;
    }
    void saveAndSendBlock(const QByteArray& block) override
    {
        const QString file = m_dialog.saveSettingsFile({}, block);
        m_dialog.m_host.SendSmartParameterBlock(&m_dialog, m_dialog.m_record, block, nullptr);
        // No dialog named the file: the user is told which it is.
        if (!file.isEmpty())
            m_dialog.m_host.prompts().Tell(&m_dialog, QStringLiteral("SmartSettingsSavedIn"), file);
    }
    void handOverBlock(const QByteArray& block) override
    {
        KeepUnsavedBlock(m_dialog.m_record, theFPGAFileList(), block);
        QObject* page = m_dialog.m_record.pageWindow;
        if (isMessageWindow(page))
            sendMessage(page, kSmartTracingResult, kSmartTracingResultKind, 0, block);
    }
    void showCell(int row, int column, std::uint32_t number) override
    {
        m_dialog.m_grid->setCellText(row, column, number ? QString::number(number) : QString());
    }

private:
    CTracingPointDialog& m_dialog;
};

CTracingPointDialog::CTracingPointDialog(ParamsHost& host, CSmartSettings& record, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_record(record)
    , m_tracingHost(std::make_unique<Host>(*this))
    , m_tracing(record, *m_tracingHost)
{
    buildLayout();
    onMessage(kSmartCellClicked, &CTracingPointDialog::OnCellClick);
}

CTracingPointDialog::~CTracingPointDialog() = default;

void CTracingPointDialog::buildLayout()
{
    setWindowTitle(languageText(u"SmartSetting"));
    // The grid is a direct child: it posts its cell notices to its parent window.
    m_grid = new CSmartListCtrl(this);
    m_hint = new QLabel(languageText(u"TracingPointHint"), this);
    m_undo = new QPushButton(languageText(u"Undo"), this);
    m_reset = new QPushButton(languageText(u"Clear"), this);
    // Finishing happens by itself once the last point is numbered.
    m_upload = new QPushButton(languageText(u"SendScreenParams"), this);
    m_upload->hide();
    m_prev = new QPushButton(languageText(u"Prev"), this);
    m_saveAs = new QPushButton(languageText(u"mSaveAs"), this);
    m_done = new QPushButton(languageText(u"Finish"), this);
    for (QPushButton* button : {m_undo, m_reset, m_upload, m_prev, m_saveAs, m_done})
        button->setAutoDefault(false);
    connect(m_undo, &QPushButton::clicked, this, &CTracingPointDialog::OnUndoPoint);
    connect(m_reset, &QPushButton::clicked, this, &CTracingPointDialog::OnClearPoints);
    connect(m_upload, &QPushButton::clicked, this, &CTracingPointDialog::OnFinishTracing);
    connect(m_saveAs, &QPushButton::clicked, this, &CTracingPointDialog::OnSaveAs);
    connect(m_prev, &QPushButton::clicked, this, &CTracingPointDialog::OnPrev);
    connect(m_done, &QPushButton::clicked, this, &CTracingPointDialog::reject);
}

int CTracingPointDialog::exec()
{
    if (!m_tracing.geometryAccepted()) {
        m_host.prompts().Tell(parentWidget(), QStringLiteral("TracingPointError"));
        return QDialog::Rejected;
    }
    OnInitDialog();
    return QDialog::exec();
}

void CTracingPointDialog::OnInitDialog()
{
    m_grid->Reset(m_record.moduleHeight, m_record.moduleWidth);
    m_tracing.Start();
    fitToGrid();
    m_grid->CreateRowHeaderStrip();
    m_grid->setFocus();
}

// The grid is sized to show the module (within the screen's reach), the dialog around it; the
// buttons sit below the grid, Prev and the done button at its right.
void CTracingPointDialog::fitToGrid()
{
    const int width = m_record.moduleWidth;
    const int height = m_record.moduleHeight;
    const int gridWidth = bounded(width * kSmartColumnWidth + 35, 635, 995);
    const int gridHeight = std::min(kSmartRowHeight * (height + 3), 900);
    const int dialogWidth = bounded(width * kSmartColumnWidth + 60, 660, 1020);
    const int dialogHeight = std::min(kSmartRowHeight * (height + 4) + 100, 1020);

    m_hint->setGeometry(kMargin, kMargin, gridWidth, kHintHeight);
    const int gridTop = kMargin + kHintHeight;
    m_grid->setGeometry(kMargin, gridTop, gridWidth, gridHeight);
    const int buttonTop = gridTop + gridHeight + kMargin;
    int left = kMargin;
    for (QPushButton* button : {m_undo, m_reset, m_saveAs, m_upload}) {
        button->setGeometry(left, buttonTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kMargin;
    }
    const int gridRight = kMargin + gridWidth;
    m_done->setGeometry(gridRight - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    m_prev->setGeometry(gridRight - 2 * kButtonWidth - kMargin, buttonTop, kButtonWidth,
                        kButtonHeight);
    resize(std::max(dialogWidth, gridRight + kMargin),
           std::max(dialogHeight, buttonTop + kButtonHeight + kMargin));
    if (const QWidget* over = parentWidget())
        move(over->geometry().center() - rect().center());
}

LRESULT CTracingPointDialog::OnCellClick(WPARAM row, LPARAM column)
{
    m_tracing.Click(int(row), int(column));
    return 0;
}

void CTracingPointDialog::OnUndoPoint()
{
    m_tracing.Undo();
}

void CTracingPointDialog::OnClearPoints()
{
    m_tracing.Clear();
}

void CTracingPointDialog::OnFinishTracing()
{
    m_tracing.Finish();
}

void CTracingPointDialog::OnSaveAs()
{
    const std::optional<QByteArray> block = m_tracing.BlockToSave();
    if (!block)
        return;
    const QString target = ChooseSmartSaveAsTarget(m_host.prompts(), this);
    if (target.isEmpty())
        return;
    if (QFileInfo(target).suffix().compare(u"ss", Qt::CaseInsensitive) == 0)
        saveSettingsFile(target, *block);
    else
        savePicture(target);
}

QString CTracingPointDialog::saveSettingsFile(const QString& path, const QByteArray& block)
{
    CSmartFileList& files = theFPGAFileList();
    const FpgaSaveResult saved = SaveSettingsFile(files, m_record, path, block);
    if (!saved.saved) {
        m_host.prompts().Tell(this, saved.reasonKey, saved.path);
        return {};
    }
    m_record.parameterFile = files.GetPathByKey(m_record.settingsKey);
    return saved.path;
}

// The grid as it shows, without its frame, as a 24-bit picture in the format of its extension.
void CTracingPointDialog::savePicture(const QString& target)
{
    const QImage picture =
        m_grid->grab(m_grid->contentsRect()).toImage().convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, QFileInfo(target).suffix().toLatin1().constData()) ||
        !writeFileAtomically(target, bytes))
        m_host.prompts().Tell(this, QStringLiteral("IncompleteDataWriting"), target);
}

void CTracingPointDialog::OnPrev()
{
    m_tracing.Exit();
    m_wentBack = true;
    accept();
}

void CTracingPointDialog::reject()
{
    // Closing loses the numbering: the user who numbered some LEDs is told how many are still
    // missing and may stay to finish.
    if (m_tracing.count() > 0 && !m_tracing.complete()) {
        const std::int64_t total = m_tracing.ledCount();
        const QString missing = languageText(u"TracingPointsMissingCount")
                                    .arg(total - std::int64_t(m_tracing.count()))
                                    .arg(total);
        if (!m_host.prompts().AskYesNo(this, QStringLiteral("TracingPointsMissing"), missing))
            return;
    }
    m_tracing.Cancel();
    QDialog::reject();
}
